#pragma once

#include "forms/global_form5.h"

class QAction;
class QMenu;

namespace talmo::widgets {
class SpeedButton;
}
namespace Ui {
class TF_Single_Form5;
}

// A simple window of the framework: sizeable, with the exit button; Enter
// moves between fields and Esc closes it, through its pop-up menu.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    void FormCreate(QObject* Sender) override;
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

    talmo::widgets::SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TF_Single_Form5> ui;
};

extern QPointer<TF_Single_Form5> F_Single_Form5;
