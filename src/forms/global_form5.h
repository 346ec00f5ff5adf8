#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QFrame;

namespace Ui {
class TF_Global_Form5;
}

// The root of the framework's windows: the white toolbar strip along the top
// and the client area under it, where a derived window puts its controls.
// Created through talmo::forms::createForm, which runs FormCreate.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    virtual void FormCreate(QObject* Sender);

    // The area under the toolbar, and the window's own controls put into it.
    QWidget* clientArea() const;
    void setClient(QWidget* content);
    // A toolbar button or divider after the last one.
    void addToolButton(QWidget* item);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Single border: the window keeps the size it is first shown with.
    void setSizeable(bool on) { m_sizeable = on; }

private:
    std::unique_ptr<Ui::TF_Global_Form5> ui;
    bool m_sizeable = false;
    bool m_shown = false;
};

extern QPointer<TF_Global_Form5> F_Global_Form5;
