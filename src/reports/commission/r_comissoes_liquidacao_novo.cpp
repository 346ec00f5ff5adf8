#include "reports/commission/r_comissoes_liquidacao_novo.h"

QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;

TF_RComissoesLiquidacaoNovo::TF_RComissoesLiquidacaoNovo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RComissoesLiquidacaoNovo"));
    setWindowTitle(QStringLiteral("Comissões por Liquidação"));
}
