/*
 * Checks the message boxes in two ways. While a ScriptedPrompts object lives, the ask and show
 * functions open no box: they take their answers from the script and are recorded in its shown
 * list. Without one, the real QMessageBox opens and blocks the test, so a timer started beforehand
 * inspects it and clicks a button from inside the box's own event loop.
 */
#include "framework/Prompts.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using framework::PromptAnswer;
using framework::PromptButtons;
using framework::PromptKind;

TEST(Prompts, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded)
{
    framework::ScriptedPrompts prompts;
    // Two answers serve four boxes: only the questions take one, while the warning and the
    // information are merely recorded.
    prompts.answer(PromptAnswer::No).answer(PromptAnswer::Cancel);
    EXPECT_EQ(framework::askYesNo(QStringLiteral("Deseja excluir registro?")), PromptAnswer::No);
    EXPECT_EQ(framework::askYesNoCancel(QStringLiteral("Deseja gravar os dados alterados ?")), PromptAnswer::Cancel);
    framework::showSystemWarning(QStringLiteral("Nenhum cliente consultado!"));
    framework::showInformation(QStringLiteral("ok"));
    // Stops the test here if a box is missing, as the lines below index the list.
    ASSERT_EQ(prompts.shown.size(), 4);
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts.shown[1].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompts.shown[2].kind, PromptKind::SystemWarning);
    EXPECT_EQ(prompts.shown[2].title, QStringLiteral(".:Aviso:."));
    EXPECT_EQ(prompts.shown[3].title, QStringLiteral("Informação"));
}

TEST(Prompts, NestedScriptsPutThePreviousOneBack)
{
    framework::ScriptedPrompts outer;
    {
        // The inner script takes over until its block ends; then the outer one is in force again
        // and records only y.
        framework::ScriptedPrompts inner;
        framework::showError(QStringLiteral("x"));
        EXPECT_EQ(inner.shown.size(), 1);
    }
    framework::showError(QStringLiteral("y"));
    ASSERT_EQ(outer.shown.size(), 1);
    EXPECT_EQ(outer.shown[0].text, QStringLiteral("y"));
}

// The real service: what the agent sees in the box, answered by clicking its buttons.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool onTop = false;
    Qt::TextFormat format = Qt::AutoText;
};

TEST(Prompts, TheRealBoxSpeaksPortugueseAndBreaksLinesAtCarriageReturns)
{
    auto seen = std::make_shared<SeenBox>();
    // Has to be queued before the question is asked, since that call returns only once the box is
    // closed. The lambda shares ownership of the record it fills in.
    QTimer::singleShot(0, qApp, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("&Não"))
                b->click();
    });
    EXPECT_EQ(framework::askYesNoCancel(QStringLiteral("Atenção!\rDeseja gravar?")), PromptAnswer::No);
    EXPECT_EQ(seen->title, QStringLiteral("Confirmação"));
    EXPECT_EQ(seen->text, QStringLiteral("Atenção!\nDeseja gravar?"));
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    // Sorted because the order of the buttons depends on the platform.
    seen->buttons.sort();
    EXPECT_EQ(seen->buttons, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")}));
}

TEST(Prompts, TheRealSystemWarningStaysOnTop)
{
    auto seen = std::make_shared<SeenBox>();
    QTimer::singleShot(0, qApp, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
        seen->format = box->textFormat();
        // Some button has to be clicked, or the warning would never return.
        box->buttons().constFirst()->click();
    });
    framework::showSystemWarning(QStringLiteral("Deseja excluir o registro <b>%1</b>?"));
    EXPECT_EQ(seen->title, QStringLiteral(".:Aviso:."));
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_TRUE(seen->onTop);
    EXPECT_EQ(seen->format, Qt::PlainText); // texts quote what people and the server wrote: never markup
}

} // namespace
