/*
 * Checks that the state of a form's check boxes survives a trip through the
 * FiltrosTelemarketing.ini file. A small dialog with four boxes stands for the form, and the tests
 * either save it with F_Filtros_Telemarketing and read the raw bytes back, or write the file by
 * hand and restore from it. The fixture removes the file before each test, so a test starts with
 * no saved filters unless it writes them itself.
 */
#include "host/SavedFilters.h"
#include "host/TextLines.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

// A form that keeps its filters, as the console does.
class TF_FormaComFiltros : public QDialog {
    Q_OBJECT
public:
    TF_FormaComFiltros()
    {
        // The order of these names matters: a block saved for the first time lists its lines in
        // the order of `boxes`, and the expected bytes below follow it.
        for (const char *name : {"ckbAgendados", "ckbAtrasados", "ckbVendas", "ckbSemVendas"}) {
            auto *box = new QCheckBox(this);
            box->setObjectName(QString::fromLatin1(name));
            // Counts state changes that reach a connected handler, so a test can tell a silent
            // restore from one that fires toggled for each box.
            connect(box, &QCheckBox::toggled, this, [this] { ++handlerRuns; });
            boxes << qMakePair(box->objectName(), static_cast<QWidget *>(box));
        }
    }
    QCheckBox *box(const char *name) { return findChild<QCheckBox *>(QString::fromLatin1(name)); }

    FilterCheckBoxes boxes;
    int handlerRuns = 0;
};

namespace {

const QString path() { return F_Pasta_Temporaria() + QStringLiteral("FiltrosTelemarketing.ini"); }

void writeFile(const QByteArray &content)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile destructor closes the file on return, which flushes the content before the code
    // under test opens the same path.
    file.write(content);
}

QByteArray readFile()
{
    QFile file(path());
    // A file that cannot be opened reads as empty content, so a failed save shows up as a mismatch
    // in the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SavedFilters : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(path()); }
};

TEST_F(SavedFilters, SaveWritesTheBlockAndRestoreBringsItBackSilently)
{
    TF_FormaComFiltros saved;
    saved.box("ckbAgendados")->setChecked(true);
    saved.box("ckbVendas")->setChecked(true);
    ASSERT_TRUE(F_Filtros_Telemarketing(u'e', &saved, saved.boxes));
    EXPECT_EQ(readFile(), QByteArray("<TF_FormaComFiltros>\r\n<componentes>\r\n"
                                     "<componente valor=\"-1\">ckbAgendados</componente>\r\n"
                                     "<componente valor=\"0\">ckbAtrasados</componente>\r\n"
                                     "<componente valor=\"-1\">ckbVendas</componente>\r\n"
                                     "<componente valor=\"0\">ckbSemVendas</componente>\r\n"
                                     "</componentes>\r\n</TF_FormaComFiltros>\r\n"));

    TF_FormaComFiltros restored;
    restored.box("ckbAtrasados")->setChecked(true);
    // Checking ckbAtrasados above already ran the handler once, so the count starts again here.
    // The restore then flips three boxes, and the count must still be 0.
    restored.handlerRuns = 0;
    EXPECT_TRUE(F_Filtros_Telemarketing(u'L', &restored, restored.boxes));
    EXPECT_TRUE(restored.box("ckbAgendados")->isChecked());
    EXPECT_FALSE(restored.box("ckbAtrasados")->isChecked());
    EXPECT_TRUE(restored.box("ckbVendas")->isChecked());
    EXPECT_EQ(restored.handlerRuns, 0);
}

TEST_F(SavedFilters, SavingKeepsAnotherFormsBlockAndAddsMissingLines)
{
    const QByteArray other = "<TF_Outra>\r\n<componentes>\r\n<componente valor=\"-1\">ckbX</componente>\r\n"
                             "</componentes>\r\n</TF_Outra>\r\n";
    writeFile(other + "<TF_FormaComFiltros>\r\n<componentes>\r\n<componente valor=\"-1\">ckbVendas</componente>\r\n"
                      "</componentes>\r\n</TF_FormaComFiltros>\r\n");
    TF_FormaComFiltros form;
    form.box("ckbSemVendas")->setChecked(true);
    ASSERT_TRUE(F_Filtros_Telemarketing(u'E', &form, form.boxes));
    const QByteArray content = readFile();
    EXPECT_TRUE(content.startsWith(other));
    // The line already in the block keeps its place and goes from -1 to 0, because the form's
    // ckbVendas is unchecked. The three boxes without a line follow in form order.
    EXPECT_TRUE(content.endsWith("<componente valor=\"0\">ckbVendas</componente>\r\n"
                                 "<componente valor=\"0\">ckbAgendados</componente>\r\n"
                                 "<componente valor=\"0\">ckbAtrasados</componente>\r\n"
                                 "<componente valor=\"-1\">ckbSemVendas</componente>\r\n"
                                 "</componentes>\r\n</TF_FormaComFiltros>\r\n"))
        << content.toStdString();
}

TEST_F(SavedFilters, RestoreReadsHandEditedValuesAndSkipsWhatItCannotRead)
{
    writeFile("<TF_FormaComFiltros>\n<componentes>\n"
              "<componente valor=\"True\">ckbAgendados</componente>\n"
              "<componente valor=\"talvez\">ckbAtrasados</componente>\n"
              "<componente valor=\"1\">ckbVendas</componente>\n"
              "</componentes>\n</TF_FormaComFiltros>\n");
    TF_FormaComFiltros form;
    form.box("ckbAtrasados")->setChecked(true);
    form.box("ckbSemVendas")->setChecked(true);
    EXPECT_TRUE(F_Filtros_Telemarketing(u'L', &form, form.boxes));
    EXPECT_TRUE(form.box("ckbAgendados")->isChecked());
    EXPECT_TRUE(form.box("ckbAtrasados")->isChecked()) << "unreadable value leaves the box as it was";
    EXPECT_TRUE(form.box("ckbVendas")->isChecked());
    EXPECT_TRUE(form.box("ckbSemVendas")->isChecked()) << "missing line leaves the box as it was";
}

TEST_F(SavedFilters, NothingToRestoreIsFalseAndLeavesTheBoxes)
{
    TF_FormaComFiltros form;
    form.box("ckbVendas")->setChecked(true);
    EXPECT_FALSE(F_Filtros_Telemarketing(u'L', &form, form.boxes)) << "no file";
    writeFile("<TF_Outra>\r\n</TF_Outra>\r\n");
    EXPECT_FALSE(F_Filtros_Telemarketing(u'L', &form, form.boxes)) << "no block";
    // The explicit length keeps the zero byte inside the array; built from the bare literal, the
    // content would end after its first byte.
    writeFile(QByteArray("\xff\x00<TF_FormaComFiltros\r\n<<<", 22));
    EXPECT_FALSE(F_Filtros_Telemarketing(u'L', &form, form.boxes)) << "garbage";
    EXPECT_FALSE(F_Filtros_Telemarketing(u'L', &form, {})) << "empty list";
    EXPECT_TRUE(form.box("ckbVendas")->isChecked());
}

} // namespace

#include "SavedFiltersTest.moc"
