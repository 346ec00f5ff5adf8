#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace Ui {
class TF_Erro;
}

// The application-wide exception handler and the window it shows errors in.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The exception hook: accounting failures list their inconsistencies,
    // everything else shows the server's text for the message.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void processarContabilizacao();
    void mostrarMensagem(const QString& mensagem);

    std::unique_ptr<Ui::TF_Erro> ui;
    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;
