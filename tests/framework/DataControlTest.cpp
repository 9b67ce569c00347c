/*
 * Checks the data control against a scratch table on the server: editing, inserting, saving and
 * deleting rows through its buttons, and the questions asked on the way. The fixture chains query,
 * provider, cache and data source, then hands the control the cache and a factory for the detail
 * window. A click starts the work, scripted modals act inside the detail window and scripted
 * prompts answer the questions. Results are read twice, from the cache and over the
 * administrator's connection. Answers and modal scripts must be queued before the click that needs
 * them.
 */
#include "ScratchTables.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "framework/C_DetailGrid7.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "framework/kwDataControl.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/QtPrinters.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using framework::PromptAnswer;
using framework::PromptButtons;

// The delivery places of a customer: a chain over the scratch table and its detail window.
class PlaceDetail : public TCF_DetailGrid7 {
public:
    explicit PlaceDetail(dataset::DataSource &source)
    {
        setObjectName(QStringLiteral("F_LocalEntrega"));
        setWindowTitle(QStringLiteral("Local de Entrega"));
        // The same name is given to the control as FirstTabFieldName, and the tests expect this
        // box to have the focus when the window opens. Change both together.
        edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
        edtDescricao->setDataBinding(&source, QStringLiteral("DESCRICAO"));
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(edtDescricao);
    }
    TkwDBEdit *edtDescricao = new TkwDBEdit(this);
};

class DataControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch::createDeliveryPlaces();
        tmtest::moduleSession();
        // The default handler is shared by the whole program, so one set by another test is
        // cleared before the cache is used.
        dataset::setDefaultReconcileHandler({});
        query = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_LocalEntrega"), &owner);
        query->setSql(QStringLiteral("SELECT id, descricao FROM teste_framework.local_entrega ORDER BY id"));
        provider = new dataset::Provider(*query, QStringLiteral("DSP_LocalEntrega"), &owner);
        // Names the table that changes are written to, here with its schema.
        provider->getTableName = [](dataset::Provider &) { return QStringLiteral("teste_framework.local_entrega"); };
        cache = new dataset::ClientDataSet(*provider, QStringLiteral("CDS_LocalEntrega"), &owner);
        source = new dataset::DataSource(*cache, QStringLiteral("DTS_LocalEntrega"), &owner);
        cache->open();
        TCF_Global_Form7::SetFlagKey(*cache, {QStringLiteral("ID")});

        control.MainTable = cache;
        // A factory rather than a window: each call makes a new PlaceDetail bound to the fixture's
        // source.
        control.FormDetail = [this] { return new PlaceDetail(*source); };
        control.FirstTabFieldName = QStringLiteral("edtDescricao");
        auto *layout = new QVBoxLayout(&screen);
        for (QWidget *b : std::initializer_list<QWidget *>{btnEditar, btnExcluir})
            layout->addWidget(b);
        // The handlers only leave a mark in screenRan, which lets a test see whether the screen's
        // own code ran and in what order.
        control.setButtonEdit(btnEditar, [this] { screenRan << QStringLiteral("editar"); });
        control.setButtonDelete(btnExcluir, [this] { screenRan << QStringLiteral("excluir"); });
        ASSERT_TRUE(tmtest::showActive(&screen));
    }

    // Reads over another connection than the cache's, so it sees committed data and not what is
    // still pending in the cache or in an open transaction. An empty result is what the delete
    // test takes for a missing row.
    QString serverDescription(int id)
    {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT descricao FROM teste_framework.local_entrega WHERE id = :ID"), {{"ID", id}})
            .toString();
    }

    // Declared before control and screen and therefore destroyed after them, so the objects
    // created with this owner are still there while the buttons and the control go away.
    QObject owner;
    dataset::Query *query;
    dataset::Provider *provider;
    dataset::ClientDataSet *cache;
    dataset::DataSource *source;
    TkwDataControl control;
    QWidget screen;
    framework::ToolButton *btnEditar = new framework::ToolButton(QStringLiteral("btnEditar"), QStringLiteral("&Editar"), {}, {}, &screen);
    framework::ToolButton *btnExcluir = new framework::ToolButton(QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir"), {}, {}, &screen);
    QStringList screenRan;
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
};

// An unchecked cast. It holds because FormDetail in this fixture creates nothing but PlaceDetail.
PlaceDetail *detail(QDialog *window) { return static_cast<PlaceDetail *>(window); }

// Opening the row and leaving it untouched must not count as a change, so no answer is queued and
// no prompt may appear.
TEST_F(DataControl, ClosingTheDetailWindowWithTheRowUnchangedAsksNothing)
{
    modals.then([](QDialog *w) {
        EXPECT_TRUE(detail(w)->edtDescricao->hasFocus());
        EXPECT_EQ(detail(w)->edtDescricao->text(), QStringLiteral("Matriz"));
        QTest::mouseClick(detail(w)->B_Sair, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    QTest::mouseClick(btnEditar, Qt::LeftButton);
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_LocalEntrega")});
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(screenRan, QStringList{QStringLiteral("editar")}); // after the data control's own work
}

TEST_F(DataControl, InsertRunsTheScreensHandlerFirstThenOpensTheDetailWindowOnANewRow)
{
    auto *btnNovo = new framework::ToolButton(QStringLiteral("btnNovo"), QStringLiteral("&Novo"), {}, {}, &screen);
    control.setButtonInsert(btnNovo, [this] { screenRan << QStringLiteral("novo"); });
    // Queued for the question that comes up when the window is left with text typed into the new
    // row.
    prompts.answer(PromptAnswer::No);
    modals.then([this](QDialog *w) {
        screenRan << QStringLiteral("detalhe");
        EXPECT_EQ(cache->state(), dataset::DataSetState::Insert);
        EXPECT_TRUE(detail(w)->edtDescricao->hasFocus());
        QTest::keyClicks(detail(w)->edtDescricao, "Filial");
        QTest::mouseClick(detail(w)->B_Sair, Qt::LeftButton); // "No": the new row goes away
    });
    QTest::mouseClick(btnNovo, Qt::LeftButton);
    // The screen's handler comes before the window here, whereas the edit button runs it after the
    // control's own work. A screen can thus prepare something before the new row is opened.
    EXPECT_EQ(screenRan, (QStringList{QStringLiteral("novo"), QStringLiteral("detalhe")}));
    EXPECT_EQ(cache->state(), dataset::DataSetState::Browse);
    // The typed row is gone and the table's three rows are left.
    EXPECT_EQ(cache->recordCount(), 3);
}

TEST_F(DataControl, PostInsertSavesTheRowBeingEditedAndStartsANewOneInPlace)
{
    auto *btnGravarNovo = new framework::ToolButton(QStringLiteral("btnGravarNovo"), QStringLiteral("Gravar/Novo"), {}, {}, &screen);
    control.setButtonPostInsert(btnGravarNovo, [this] { screenRan << QStringLiteral("gravar_novo"); });
    // The edit is made directly in the cache, on the first row by id, because this button has to
    // work without a detail window.
    cache->edit();
    cache->fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Matriz Norte"));
    QTest::mouseClick(btnGravarNovo, Qt::LeftButton);
    EXPECT_EQ(serverDescription(1), QStringLiteral("Matriz Norte"));
    EXPECT_EQ(cache->state(), dataset::DataSetState::Insert);
    EXPECT_TRUE(modals.shown.isEmpty());
    EXPECT_EQ(screenRan, QStringList{QStringLiteral("gravar_novo")});
    // The control has left a new row open; it is dropped before the fixture is taken down.
    cache->cancel();
}

struct ClosingCase {
    const char *name;
    PromptAnswer answer;
    bool staysOpen;
    dataset::DataSetState state;
    // Field and box are checked apart because they can differ. After Cancel the box still shows
    // "Matriz Sul" while the field holds "Matriz", as the typed text has not reached it.
    const char *cached; // the field
    const char *shown;  // the box
    const char *server;
};

class DataControlClosing : public DataControl, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(DataControlClosing, AChangedRowAsksWhetherToSave)
{
    const ClosingCase &c = GetParam();
    prompts.answer(c.answer);
    modals.then([&](QDialog *w) {
        // Typed after the existing text, so "Matriz" becomes "Matriz Sul" in the box.
        QTest::keyClicks(detail(w)->edtDescricao, " Sul");
        QTest::mouseClick(detail(w)->B_Sair, Qt::LeftButton);
        // What the agent is left with once the question was answered.
        EXPECT_EQ(w->isVisible(), c.staysOpen);
        EXPECT_EQ(cache->state(), c.state);
        EXPECT_EQ(cache->fieldByName(QStringLiteral("DESCRICAO")).asString(), QString::fromUtf8(c.cached));
        EXPECT_EQ(detail(w)->edtDescricao->text(), QString::fromUtf8(c.shown));
        if (c.staysOpen) {
            framework::saveScreenshot(w, QStringLiteral("framework_detail_window_kept_open"));
            // In the Cancel case the row is still being edited, so the edit is given up here. The
            // server must then still hold "Matriz".
            cache->cancel();
        }
    });
    // The window opens during this click and the script above runs inside it, so its references to
    // local variables are still valid.
    QTest::mouseClick(btnEditar, Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Deseja gravar os dados alterados ?"));
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(serverDescription(1), QString::fromUtf8(c.server));
}

INSTANTIATE_TEST_SUITE_P(
    DataControl, DataControlClosing,
    ::testing::Values(
        ClosingCase{"YesSavesToTheServer", PromptAnswer::Yes, false, dataset::DataSetState::Browse, "Matriz Sul", "Matriz Sul", "Matriz Sul"},
        ClosingCase{"NoCancelsTheRow", PromptAnswer::No, false, dataset::DataSetState::Browse, "Matriz", "Matriz", "Matriz"},
        ClosingCase{"CancelKeepsTheWindowOpenAndTheRowInEdit", PromptAnswer::Cancel, true, dataset::DataSetState::Edit,
                    "Matriz", "Matriz Sul", "Matriz"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DeleteCase {
    const char *name;
    // Row 2 can be deleted, while row 3 is the one whose delete the server is expected to refuse.
    int id;
    PromptAnswer answer;
    bool reconcileSkips; // an update-error handler that keeps the refused change
    bool deleted;
    bool errorShown;
};

class DataControlDelete : public DataControl, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DataControlDelete, DeletesInOneTransactionAndRollsBackAFailure)
{
    const DeleteCase &c = GetParam();
    if (c.reconcileSkips)
        dataset::setDefaultReconcileHandler(
            [](dataset::ClientDataSet &, dataset::ReconcileError &, dataset::UpdateKind) { return dataset::ReconcileAction::Skip; });
    // The delete button works on the current row, so the cache is moved there first.
    ASSERT_TRUE(cache->locate(QStringLiteral("ID"), c.id));
    prompts.answer(c.answer);
    QTest::mouseClick(btnExcluir, Qt::LeftButton);
    // Cleared right after the click, so that the handler does not stay behind if a later check
    // fails.
    dataset::setDefaultReconcileHandler({});

    EXPECT_EQ(prompts.shown.first().text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(prompts.shown.first().buttons, PromptButtons::YesNo);
    // A second prompt must be there and be an error exactly when the case says so. With the Skip
    // handler the refusal counts as already answered, and no error is expected.
    EXPECT_EQ(prompts.shown.size() == 2 && prompts.shown[1].kind == framework::PromptKind::Error, c.errorShown);
    EXPECT_EQ(serverDescription(c.id).isEmpty(), c.deleted);
    // A refused delete must also bring the row back into the cache, and the next two checks want
    // three rows and no change left pending.
    EXPECT_EQ(cache->locate(QStringLiteral("ID"), c.id), !c.deleted);
    EXPECT_EQ(cache->recordCount(), c.deleted ? 2 : 3);
    EXPECT_EQ(cache->changeCount(), 0);
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
    // The screen's handler runs after a delete that did not fail.
    EXPECT_EQ(screenRan.contains(QStringLiteral("excluir")), !c.errorShown && !c.reconcileSkips);
}

INSTANTIATE_TEST_SUITE_P(
    DataControl, DataControlDelete,
    ::testing::Values(DeleteCase{"YesDeletes", 2, PromptAnswer::Yes, false, true, false},
                      DeleteCase{"NoKeepsTheRow", 2, PromptAnswer::No, false, false, false},
                      DeleteCase{"ARefusedDeleteIsRolledBackAndShown", 3, PromptAnswer::Yes, false, false, true},
                      DeleteCase{"ARefusedDeleteAnsweredInTheUpdateErrorDialogStopsSilently", 3, PromptAnswer::Yes, true,
                                 false, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
