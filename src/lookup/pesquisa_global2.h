#pragma once

#include <QDialog>
#include <QPointer>

// The lookup dialog over any query; one instance for the whole life of the library.
class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
