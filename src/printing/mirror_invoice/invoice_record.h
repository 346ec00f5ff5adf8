#pragma once

#include "platform/db/field.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

namespace talmo::db {
class Query;
}

namespace talmo::printing {

// One row of a query as it stood when it was read, with the query's column
// names and types, read the way the query's fields read it. A column the
// query does not have raises the same DatabaseError as the query would.
class RecordRow {
public:
    RecordRow() = default;

    // The current row of the query; every value null when it has no row.
    static RecordRow current(db::Query& query);
    // Every row from the first; the query is left on its last row.
    static std::vector<RecordRow> all(db::Query& query);

    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDateTime dateTime(const QString& column) const;

private:
    struct Shape {
        QString source;
        QStringList names;
        QVector<db::FieldType> types;
    };
    static std::shared_ptr<const Shape> shapeOf(db::Query& query);
    static RecordRow currentWith(db::Query& query, std::shared_ptr<const Shape> shape);
    int indexOf(const QString& column) const;

    std::shared_ptr<const Shape> m_shape;
    QVector<QVariant> m_values;
};

struct FiscalClassification {
    QString code;
    QString ncm;
};

// Everything a layout prints of one invoice, each part as it stood when the
// layout's order of work read it. Parts a layout does not read stay empty.
struct InvoiceRecord {
    RecordRow invoice;              // the row of Q_Imprime_Nota
    RecordRow parametersOnEntry;    // Q_Parametros as the invoice found it open
    std::vector<RecordRow> items;   // Q_Item_Nota
    RecordRow itemsEnd;             // Q_Item_Nota on the row the item block left it
    QStringList observations;       // OBSERVACAO of each row of Q_Observacao
    RecordRow parameters;           // Q_Parametros after the invoice's reopen
    RecordRow freight;              // Q_Frete (all null without a row)
    RecordRow netWeight;            // Q_PesoNota
    RecordRow states;               // Q_PesquisaEmpresa
    std::vector<RecordRow> summary; // Q_Resumo
    QString activityBranch;         // of the invoice's company
    QString listFreightType;        // tipo_frete of the host list's current row
    QDateTime serverTime;
    double controlNumber = 0;       // the host window's NumeroControle
    std::vector<FiscalClassification> classifications;
    std::vector<std::optional<double>> listPrices; // fiscal price-list price of each item, when it has one
    std::optional<QString> driver;  // the load's driver
};

} // namespace talmo::printing
