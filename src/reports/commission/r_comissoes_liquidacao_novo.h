#pragma once

#include <QDialog>
#include <QPointer>

// The commission-by-settlement filter window. It follows the language the
// data module's dispatcher selects, also while open.
class TF_RComissoesLiquidacaoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TF_RComissoesLiquidacaoNovo(QWidget* parent = nullptr);

private:
    void retranslate();
};

// Refers to the window of the latest call; empty once that window is freed.
extern QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;
