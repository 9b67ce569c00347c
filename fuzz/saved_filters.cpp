// The saved-filters file as a person or another program may have left it in the temporary
// folder: restored, saved over and restored again by a form with the console's check boxes.
#include "host/SavedFilters.h"
#include "host/TextLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

struct Form {
    Form()
    {
        for (const char *name : {"ckbAgendados", "ckbAtrasados", "ckbSemAgenda", "ckbVendas", "ckbSemVendas"}) {
            auto *box = new QCheckBox(&widget);
            box->setObjectName(QString::fromLatin1(name));
            boxes << qMakePair(box->objectName(), static_cast<QWidget *>(box));
        }
    }
    QWidget widget;
    FilterCheckBoxes boxes;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir folder;
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Form form;
    QFile file(F_Pasta_Temporaria() + QStringLiteral("FiltrosTelemarketing.ini"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    F_Filtros_Telemarketing(u'L', &form.widget, form.boxes);
    F_Filtros_Telemarketing(u'E', &form.widget, form.boxes);
    F_Filtros_Telemarketing(u'L', &form.widget, form.boxes);
    return 0;
}
