#pragma once

#include <QDialog>
#include <QPointer>

// The multi-select report lookup; one instance for the whole life of the library.
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
