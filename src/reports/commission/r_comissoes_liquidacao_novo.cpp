#include "reports/commission/r_comissoes_liquidacao_novo.h"

#include "platform/i18n/lang_dispatcher.h"
#include "session/data_module_library.h"

QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;

TF_RComissoesLiquidacaoNovo::TF_RComissoesLiquidacaoNovo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RComissoesLiquidacaoNovo"));
    if (DataModule_Library)
        connect(DataModule_Library->siLangDispatcher_Main, &talmo::i18n::LangDispatcher::languageChanged, this,
                &TF_RComissoesLiquidacaoNovo::retranslate);
    retranslate();
}

void TF_RComissoesLiquidacaoNovo::retranslate()
{
    setWindowTitle(tr("Comissões por Liquidação"));
}
