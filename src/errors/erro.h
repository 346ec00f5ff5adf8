#pragma once

#include <QDialog>
#include <exception>

class QPlainTextEdit;

// The application-wide exception handler and the window it shows errors in.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    void Translate(QObject* Sender, const std::exception& E);

    QPlainTextEdit* Memo1 = nullptr;

private:
    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;
