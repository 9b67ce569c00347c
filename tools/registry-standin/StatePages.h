#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrlQuery>

// The pages of the stand-in registry: for each state a consultation page laid out as that state's
// page is (its form, fields and button names, the picture code among its images), and the answer
// page with the situation after its label.
class StatePages {
public:
    // How a state answers: enabled, not enabled, never (the answer request is left open), or with
    // a redesigned consultation page whose form the module does not know.
    enum class Behaviour { Enabled, NotEnabled, Silent, ChangedLayout };

    explicit StatePages(QString pictureCode);

    void setBehaviour(const QString &uf, Behaviour behaviour) { behaviours_[uf] = behaviour; }
    Behaviour behaviour(const QString &uf) const { return behaviours_.value(uf, Behaviour::Enabled); }
    const QString &pictureCode() const { return pictureCode_; }

    // Nothing (an empty array) for an unknown state.
    QByteArray consultationPage(const QString &uf) const;
    QByteArray answerPage(const QString &uf, const QUrlQuery &form) const;
    QByteArray returnPage() const;
    // The picture code as a PNG.
    QByteArray picture() const;

private:
    QString pictureCode_;
    QMap<QString, Behaviour> behaviours_;
};
