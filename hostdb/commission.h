#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

namespace talmo::hostdb {

struct SampleOptions;

// Sales orders and their items, receivable and payable titles, their
// settlements, receipts and collection instructions, the agents' current
// accounts, commission types, sales teams, regions and the parameters the
// commission rules read.
void createCommissionSchema(const QSqlDatabase& db);

// Fills the commission tables after the invoice sample; see commission_sample.cpp.
void generateCommissionSample(const QSqlDatabase& db, const SampleOptions& options);

// The sample's reference records, under the same keys whatever the seed and scale.
namespace commission_sample {
inline constexpr int kReferenceAgent = 1;     // deductions of every kind
inline constexpr int kTeamOnlyAgent = 2;      // an entity of its own: user USUARIO2 sees only him
inline constexpr int kRegionCompany = 3;      // orders filtered by sales region
inline const QDate kPeriodStart{2026, 11, 1};
inline const QDate kPeriodEnd{2026, 11, 30};
} // namespace commission_sample

// Record layouts of the commission tables, for the writer below. Money in
// reais, weights in kilograms, rates and discounts in percent.
struct CommissionType {
    int id = 0;
    QString description;
    int liquidacao = 1; // > 0: paid on settlement
    QString composicao = QStringLiteral("V"); // "O", "P" or any other
    int aplicarAliquotaSobrePreco = 0;
    double aliquotaSobrepreco = 0;
    std::optional<int> especieFundersul = std::nullopt;
};

struct SalesOrder {
    qint64 key = 0;
    qint64 number = 0;
    int company = 1;
    int customer = 1;
    int agent = 1;
    QDate invoiced;
    int category = 1;
    std::optional<int> team = std::nullopt;
    std::optional<int> paymentCondition = std::nullopt;
    std::optional<int> region = std::nullopt;
    double promotionalDiscount = 0;
    double grantedDiscount = 0;
};

struct OrderItem {
    qint64 key = 0;
    qint64 order = 0;
    int product = 1;
    std::optional<int> priceLine = std::nullopt;
    QString unitType = QStringLiteral("U");
    std::optional<double> quantity = std::nullopt;
    std::optional<double> weight = std::nullopt;
    std::optional<double> shipped = std::nullopt;
    int shippedFlag = 1;
    double cancelled = 0;
    double price = 0;
    double listPrice = 0;
    std::optional<double> cost = std::nullopt;
    double discount = 0;            // value
    double contractualDiscount = 0; // percent
    double rate = 0;                // commission rate
};

struct Invoice {
    qint64 id = 0;
    qint64 number = 0;
    int company = 1;
    qint64 order = 0;
    QDate issued;
    QString uf = QStringLiteral("MS");
    double total = 0;
};

struct InvoiceItem {
    qint64 id = 0;
    qint64 invoice = 0;
    int productCode = 0;
    double quantity = 0;
    double price = 0;
    double freight = 0;
};

struct ReceivableTitle {
    qint64 key = 0;
    QString number;
    int company = 1;
    int customer = 1;
    int agent = 1;
    QDate issued;
    std::optional<QDate> settled = std::nullopt;
    double value = 0;
    double icmsSt = 0;
    std::vector<qint64> orders{}; // related orders
};

struct AgentEntry {
    qint64 key = 0;
    int agent = 1;
    int company = 1;
    std::optional<qint64> order = std::nullopt;
    int type = 1;
    int kind = 1;
    std::optional<qint64> releasedBy = std::nullopt;
    std::optional<qint64> payableReversal = std::nullopt;
    QDate date;
    double rate = 0;
    double base = 0;
};

struct Settlement {
    qint64 key = 0;
    qint64 title = 0;
    int settlementType = 1;
    QDate date;
    std::optional<double> netValue = std::nullopt;
};

struct TitleInstruction {
    qint64 key = 0;
    qint64 title = 0;
    int instruction = 1;
    QDate date;
    std::optional<QString> complemento = std::nullopt;
    QString approval = QStringLiteral("A");
};

struct PayableTitle {
    qint64 key = 0;
    QString number;
    int company = 1;
    QDate issued;
    std::optional<QDate> settled = std::nullopt;
    double value = 0;
};

struct Receipt {
    qint64 key = 0;
    qint64 title = 0;
    bool cheque = false;
    QDate date;
    double value = 0;
    double discount1 = 0;
    double discount2 = 0;
};

// Writes the records the commission rules read, each statement prepared
// once; the sample and the tests' fixtures both use it. Keys are the caller's.
class CommissionWriter {
public:
    explicit CommissionWriter(const QSqlDatabase& db);
    const QSqlDatabase& db() const { return m_db; }

    // Registers the host already keeps for invoices.
    void company(int code, const QString& name);
    void employee(int code, const QString& name, const std::optional<QString>& username, std::optional<int> entity,
                  std::optional<int> visualizarRegioes);
    void entity(int id, const QString& name, const QString& kind);
    void customer(int code, const QString& name, const std::optional<QString>& tradeName);
    void product(int id, int code, const QString& description, const QString& unit, double netWeight);
    void agent(int code, int entity, const QString& name, int commissionType);
    void salesParameters(int company, const std::optional<QString>& filtroDigitacaoPedido);
    void premium(int commissionType, double percent);

    // Sales.
    void category(int id, const QString& description, const QString& operacao);
    void region(int id, const QString& description);
    void team(int id, const QString& code, const QString& description);
    void teamMember(int team, int agent);
    void teamUser(int team, const QString& username, std::optional<int> visualizaPedidoEquipe);
    void discountCondition(int id, const QString& description, int instruction);
    void add(const SalesOrder& order);
    void add(const OrderItem& item);
    void add(const Invoice& invoice);
    void add(const InvoiceItem& item);

    // Finance.
    void commissionType(const CommissionType& type);
    void commissionKind(int id, const QString& description, const QString& operacao);
    void settlementType(int code, const QString& description, int gerarEstornoComissao);
    void collectionInstruction(int code, const QString& description, const QString& tipoModificacao,
                               const QString& campoModificacao, int geraEstornoComissao);
    void financeParameters(int company, std::optional<int> codigoInstrucaoIntegral, int abateDesc1, int abateDesc2);
    void regionUser(int region, const QString& username);
    void regionAgent(int region, int agent);
    void add(const ReceivableTitle& title);
    void add(const AgentEntry& entry);
    void add(const Settlement& settlement);
    void add(const TitleInstruction& instruction);
    void add(const PayableTitle& payable);
    void add(const Receipt& receipt);

private:
    void run(const char* sql, const QVariantList& values);

    QSqlDatabase m_db;
    std::map<const char*, QSqlQuery> m_statements;
};

} // namespace talmo::hostdb
