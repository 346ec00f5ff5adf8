#pragma once

#include <QDialog>
#include <QPointer>

// The word-search lookup dialog; one instance for the whole life of the library.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
