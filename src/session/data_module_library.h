#pragma once

#include <QObject>

namespace talmo::db {
class Database;
}
namespace talmo::i18n {
class LangDispatcher;
class Localizer;
}

// The library's shared components: the database object every query reaches
// through the alias "Data_Base", the language dispatcher and the grid localizer.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    talmo::i18n::LangDispatcher* siLangDispatcher_Main;
    talmo::db::Database* Database1;
    talmo::i18n::Localizer* cxLocalizer;

    void DataModuleCreate();
    void Database1AfterConnect(talmo::db::Database* Sender);
    void SetEmpresa(double codigo_empresa);

    // The parameter list the module is designed with.
    static QStringList storedParams();
};

extern TDataModule_Library* DataModule_Library;
