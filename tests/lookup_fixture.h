#pragma once

// A small customer table on a fresh host database, the "Data_Base" alias the
// lookup dialogs query bound to it, and a person at the keyboard.
#include "platform/app/application.h"
#include "platform/db/database.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace talmo::test {

class LookupFixture : public ::testing::Test {
protected:
    HostDb host{false};
    db::Database database;
    app::Application app;
    QStringList errors;   // what reached the application's error handler
    QStringList messages; // message boxes shown meanwhile, each answered with OK

    void SetUp() override
    {
        host.exec("CREATE TABLE talmo.cliente (codigo INTEGER NOT NULL, nome TEXT, cidade TEXT, desde DATE, "
                  "ativo INTEGER)");
        host.exec("INSERT INTO talmo.cliente VALUES "
                  "(1, 'Açougue São Jorge', 'São Paulo', '2019-03-04 00:00:00', 1), "
                  "(2, 'D''Ávila Carnes', 'Campo Grande', '2020-07-15 00:00:00', 1), "
                  "(3, 'Mercado Leste', NULL, NULL, 0), "
                  "(4, 'Zebu Carnes', 'SÃO JOSÉ', '2021-01-02 00:00:00', 1), "
                  "(5, 'Boi Gordo', 'Dourados', '2022-11-30 00:00:00', 0)");
        database.setAliasName(QStringLiteral("Data_Base"));
        database.bindHandle(&host.db());
        app.setOnException(&app, [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }

    int count(const QString& sql) { return host.scalar(sql).toInt(); }

    // Calls `open` while `act` works the dialog once it is on screen and
    // active; message boxes that appear meanwhile are read into `messages`
    // and answered with OK. A dialog that `act` leaves open is cancelled, and
    // the test fails.
    template <class Open>
    auto drive(QDialog* dialog, Open&& open, std::function<void()> act) -> decltype(open())
    {
        bool acted = false;
        ModalDriver driver([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                messages << box->text();
                box->accept();
                return;
            }
            if (w != dialog || acted)
                return;
            acted = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
        return open();
    }
};

// Keys as a person gives them: in the control that has the focus, so
// shortcuts bound to a control answer only there.
inline void type(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}
inline void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    w->setFocus();
    QTest::keyClick(w, key, modifiers);
}

} // namespace talmo::test
