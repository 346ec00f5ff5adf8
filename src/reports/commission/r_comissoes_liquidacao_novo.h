#pragma once

#include <QDialog>
#include <QPointer>

// The commission-by-settlement filter window.
class TF_RComissoesLiquidacaoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TF_RComissoesLiquidacaoNovo(QWidget* parent = nullptr);
};

// Refers to the window of the latest call; empty once that window is freed.
extern QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;
