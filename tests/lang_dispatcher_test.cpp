// The toolkit's own dialogs speak the session's language: the print dialog
// and the save dialog a clerk meets in Portuguese, Spanish and English.
#include "platform/i18n/lang_dispatcher.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using talmo::i18n::LangDispatcher;
using talmo::test::ModalDriver;

namespace {

// What a dialog shows: its title and the texts of its buttons and labels.
struct Seen {
    QString title;
    QStringList texts;
};

template <class Show>
Seen look(Show&& show)
{
    Seen seen;
    ModalDriver driver([&seen](QWidget* w) {
        seen.title = w->windowTitle();
        for (auto* b : w->findChildren<QAbstractButton*>())
            seen.texts << b->text();
        for (auto* l : w->findChildren<QLabel*>())
            seen.texts << l->text();
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    show();
    return seen;
}

Seen printDialog()
{
    return look([] {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.exec();
    });
}

Seen saveDialog()
{
    return look([] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.exec();
    });
}

TEST(LangDispatcherQt, PrintAndSaveDialogsSpeakTheSessionsLanguage)
{
    struct Case {
        int language;
        const char* printTitle;
        const char* options;
        const char* print;
        const char* saveTitle;
        const char* cancel;
    };
    const Case cases[] = {
        {1, "Imprimir", "&Opções >>", "&Imprimir", "Salvar como", "Cancelar"},
        {2, "Imprimir", "&Opciones >>", "Im&primir", "Guardar como", "Cancelar"},
        {3, "Print", "&Options >>", "&Print", "Save As", "Cancel"},
    };
    auto dispatcher = std::make_unique<LangDispatcher>();
    // Portuguese from the start, before the session chooses.
    EXPECT_EQ(printDialog().title, "Imprimir");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher->setActiveLanguage(c.language);
        const Seen print = printDialog();
        EXPECT_EQ(print.title, QString::fromUtf8(c.printTitle));
        EXPECT_TRUE(print.texts.contains(QString::fromUtf8(c.options))) << print.texts.join('|').toStdString();
        EXPECT_TRUE(print.texts.contains(QString::fromUtf8(c.print))) << print.texts.join('|').toStdString();
        const Seen save = saveDialog();
        EXPECT_EQ(save.title, QString::fromUtf8(c.saveTitle));
        EXPECT_TRUE(save.texts.contains(QString::fromUtf8(c.cancel))) << save.texts.join('|').toStdString();
    }
    // Spanish again, then the library goes: the toolkit is left as it was.
    dispatcher->setActiveLanguage(2);
    dispatcher.reset();
    EXPECT_EQ(printDialog().title, "Print");
}

} // namespace
