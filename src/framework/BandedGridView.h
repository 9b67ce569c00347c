#pragma once

#include "framework/GridView.h"

namespace framework {

class BandHeader;

// A grid view whose columns are grouped under bands: a band header row above the column
// headers, bands that can be hidden with their columns, band widths spread over the band's
// shown columns, and fixed bands kept at the left edge while the rest scrolls. Styled with
// "Default2".
class BandedGridView : public GridView {
    Q_OBJECT
public:
    explicit BandedGridView(QWidget *parent = nullptr);

    int addBand(const QString &caption, int width = 0, bool fixed = false);
    int bandCount() const { return int(bands_.size()); }
    int addColumn(int band, const QString &name, const QString &fieldName, const QString &caption = {}, int width = 0);

    void setBandVisible(int band, bool visible);
    bool isBandVisible(int band) const;
    void setBandCaption(int band, const QString &caption);
    QString bandCaption(int band) const;
    // The band's shown columns share `width` in proportion to their own widths.
    void setBandWidth(int band, int width);
    int bandWidth(int band) const; // as shown

protected:
    bool isShown(const ColumnSetup &column) const override;
    std::vector<int> layoutWidths() const override;
    void applyStyleSheet(const host::GridStyleSheet &sheet) override;

private:
    struct Band {
        QString caption;
        int width = 0;
        bool fixed = false;
        bool visible = true;
    };
    Band &band(int index);
    const Band &band(int index) const;
    void bandsChanged();
    void fixedColumnsChanged(int count) override;

    std::vector<Band> bands_;
    BandHeader *header_;
};

} // namespace framework
