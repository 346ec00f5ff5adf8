#pragma once

// A small customer table on a fresh host database, the "Data_Base" alias the
// lookup dialogs query bound to it, and a person at the keyboard.
#include "platform/app/application.h"
#include "platform/db/database.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QApplication>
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
        // Message boxes come while `act` runs, from inside the driver's own
        // timer: a timer of their own answers them.
        QTimer boxes;
        boxes.setInterval(20);
        QObject::connect(&boxes, &QTimer::timeout, &boxes, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            messages << box->text();
            box->accept();
        });
        boxes.start();
        bool acted = false;
        ModalDriver driver([&](QWidget* w) {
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
    // QTest maps ASCII letters to keys only; others come as the text a key gives.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
inline void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    w->setFocus();
    QTest::keyClick(w, key, modifiers);
}

// A click on the box of a check box, which a layout may make wider than its text.
inline void tick(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// A double click as the system delivers it: a click, then the second press.
// The view takes the second press for a double click only where the first one landed.
inline void doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Each visible column's title, and whether its contents fit it; the last
// visible column reaching the grid's right edge.
struct Columns {
    QStringList titles;
    QStringList cut; // titles of columns a text of theirs does not fit
    bool lastFills = false;
};

inline Columns columnsOf(QTableView* grid, int rows)
{
    Columns c;
    QHeaderView* header = grid->horizontalHeader();
    int last = -1;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        last = col;
        const QString title = grid->model()->headerData(col, Qt::Horizontal).toString();
        c.titles << title;
        for (int r = 0; r < rows; ++r) {
            const QString text = grid->model()->index(r, col).data().toString();
            if (grid->fontMetrics().horizontalAdvance(text) + 6 > header->sectionSize(col))
                c.cut << title;
        }
    }
    c.cut.removeDuplicates();
    c.lastFills = last >= 0
                  && header->sectionViewportPosition(last) + header->sectionSize(last) >= grid->viewport()->width() - 1;
    return c;
}

} // namespace talmo::test
