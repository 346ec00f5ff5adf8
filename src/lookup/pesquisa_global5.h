#pragma once

#include <QDialog>
#include <QPointer>

// The lookup dialog used by the report windows; one instance for the whole life of the library.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
