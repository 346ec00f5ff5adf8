#include "errors/erro.h"

#include "platform/db/query.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    sMensagemTecnica = QString::fromUtf8(E.what());
    auto q = std::make_unique<talmo::db::Query>();
    q->setSql(QStringLiteral("select talmo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q->paramByName(QStringLiteral("1")).setAsString(sMensagemTecnica);
    q->open();
    Memo1->setPlainText(q->fieldByName(QStringLiteral("mensagem")).asString());
    q.reset();
    exec();
}
