// Sample outgoing invoices.
//
// The reference set below is generated from the seed alone (never from the
// scale), always under the same keys, so tests and layout dumps can pick it:
//
//  seq nota  co origin items  covers
//   1  1005   1   A      5    promotional discount 3.5%; company customer (CNPJ), intrastate, CIF;
//                             body observation over 300 characters with CR LF
//   2  1002   1   A     13    promotional discount 2%; person (CPF), interstate, FOB; invoice
//                             observation with lone LF
//   3  3001   3   A      8    IPI on processed items (company 3 prints IPI: IMPRIME_IPI_NOTA = 1)
//   4  1009   1   M      6    volume kind of blanks only; manual invoice, 4 products without lots
//                             and 2 services
//   5  1001   1   A      7    two natures of operation (5101 and 5101.1), two ICMS records;
//                             freight 180.00 with ICMS on freight, categoria serosa
//   6  2002   2   A      4    intrastate, freight 250.00, CIF (company 2: PERCENTUAL_BASE 20,
//                             imprime_frete_nota 1)
//   7  2001   2   M      4    SOAP company, ICMS substitution (BASE_ICMS_SUBSTITUICAO > 0),
//                             interstate, 3 products and 1 service
//   8  1004   1   A      6    order data, load for distribution ("C") with an agent of
//                             commission type 3, due dates
//   9  1003   1   A      4    foreign customer (UF "EX", tipo "E"), export descriptions
//  10  1010   1   A      3    customer with a valid Suframa registration (discount row)
//  11  1008   1   A     45    45 items
//  12  1007   1   A     10    10 items, promotional discount 1.5%
//  13  1011   1   A     11    11 items
//  14  1012   1   A     12    12 items, promotional discount 5%
//  15  1013   1   A     40    40 items (two pages of 20), freight 120.00
//  16  1014   1   A     20    20 items (one full page), person (CPF)
//  17  1015   1   A      4    first item sold by weight with quantity 0, promotional discount 5%,
//                             body observation with a line break
//  18  1016   1   A      3    customer without a state (empty UF)
//  19  1017   1   A     14    every item below its fiscal list price
//  20  1018   1   A      3    first item billed in boxes (its own billing unit), freight 150.00
//  21  1019   1   A      3    the same without freight
//
// Company parameters: 1 prints freight and the fiscal seal, PERCENTUAL_BASE 0;
// 2 prints freight, PERCENTUAL_BASE 20; 3 prints IPI; 4 (not visible to the
// sample user) prints nothing extra. Every invoice's figures add up: item
// totals are weight (or quantity) times unit value after the item discount,
// rounded to cents, and the invoice totals are their sums.
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"
#include "hostdb/sample.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <set>

namespace talmo::hostdb {

namespace {

// The production server keeps no empty text: a missing state is no value,
// so it matches nothing, as there.
QVariant orNull(const QString& text)
{
    // A typed null QVariant binds as SQL NULL, so the customer, freight and invoice rows of a
    // customer with an empty state all get NULL in uf.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// `cep` holds the first five digits; addCustomer appends a dash and three drawn digits, so "79002"
// becomes something like "79002-417". `city` carries accents and has to be read with fromUtf8,
// while the other two are plain Latin-1.
struct Place {
    const char* city;
    const char* uf;
    const char* cep;
};
// Rows are picked by drawn index, so adding, removing or reordering one changes the places drawn
// from a given seed. The first row is also what placeIn falls back on, and placeIn stops at the
// first row of a state, so a second city of the same state would be reached by draws alone.
const Place kPlaces[] = {
    {"Campo Grande", "MS", "79002"}, {"Cuiabá", "MT", "78005"},    {"Goiânia", "GO", "74003"},
    {"São Paulo", "SP", "01310"},    {"Londrina", "PR", "86010"}, {"Uberlândia", "MG", "38400"},
    {"Porto Velho", "RO", "76801"},  {"Manaus", "AM", "69005"},   {"Rio de Janeiro", "RJ", "20040"},
};

// Whether a product is sold by weight is decided by `unit` being "KG", not by `netGrams` being 0.
// Weights are whole grams and prices whole cents, which lets invoice() compute totals in integers.
struct Product {
    int code;
    const char* description;
    const char* exportDescription;
    const char* unit;
    int netGrams;     // per unit, for products not sold by weight
    int packGrams;    // packaging per unit
    // Position in kClassifications counted from 1, since catalogue() numbers those rows in order.
    // Values of 6 and above are the ones that bear IPI in invoice().
    int classification;
    // Position in kIcmsGroups counted from 1. Group 3 makes an intrastate sale carry an ICMS rate
    // of 0.
    int icmsGroup;
    int freightType;
    int priceCents;   // per kilogram or per unit
    // Null when the item has no billing unit of its own; the invoice item then stores NULL.
    const char* billingUnit;
};
// Classifications: 1 fresh beef, 2 frozen beef, 3 offal, 4 pork, 5 poultry, 6 sausages, 7 processed beef, 8 jerked beef.
const Product kProducts[] = {
    {1001, "PICANHA BOVINA RESFRIADA", "CHILLED BONELESS BEEF - PICANHA CUT", "KG", 0, 600, 1, 1, 1, 6490, nullptr},
    {1002, "CONTRAFILE BOVINO RESFRIADO", "CHILLED BONELESS BEEF - STRIPLOIN", "KG", 0, 600, 1, 1, 1, 4590, nullptr},
    {1003, "ALCATRA BOVINA RESFRIADA", "CHILLED BONELESS BEEF - RUMP", "KG", 0, 600, 1, 1, 1, 4290, nullptr},
    {1004, "COXAO MOLE BOVINO RESFRIADO", "CHILLED BONELESS BEEF - TOPSIDE", "KG", 0, 600, 1, 1, 1, 3790, nullptr},
    {1005, "COXAO DURO BOVINO RESFRIADO", "CHILLED BONELESS BEEF - OUTSIDE FLAT", "KG", 0, 600, 1, 1, 1, 3390, nullptr},
    {1006, "PATINHO BOVINO RESFRIADO", "CHILLED BONELESS BEEF - KNUCKLE", "KG", 0, 600, 1, 1, 1, 3690, nullptr},
    {1007, "FRALDINHA BOVINA RESFRIADA", "CHILLED BONELESS BEEF - FLANK STEAK", "KG", 0, 600, 1, 1, 1, 3990, nullptr},
    {1008, "ACEM BOVINO RESFRIADO", "CHILLED BONELESS BEEF - CHUCK", "KG", 0, 600, 1, 1, 1, 2790, nullptr},
    {1009, "MUSCULO BOVINO RESFRIADO", "CHILLED BONELESS BEEF - SHIN SHANK", "KG", 0, 600, 1, 1, 1, 2590, nullptr},
    {1010, "COSTELA BOVINA RESFRIADA", "CHILLED BONE-IN BEEF - RIBS", "KG", 0, 800, 1, 1, 1, 2190, nullptr},
    {2001, "CONTRAFILE BOVINO CONGELADO", "FROZEN BONELESS BEEF - STRIPLOIN", "KG", 0, 700, 2, 3, 2, 4190, nullptr},
    {2002, "PALETA BOVINA CONGELADA", "FROZEN BONELESS BEEF - SHOULDER CLOD", "KG", 0, 700, 2, 3, 2, 2690, nullptr},
    {2003, "CUPIM BOVINO CONGELADO", "FROZEN BONELESS BEEF - HUMP", "KG", 0, 700, 2, 3, 2, 3290, nullptr},
    {2004, "CARNE MOIDA BOVINA CONGELADA 1KG", "FROZEN GROUND BEEF 1KG", "CX", 12000, 500, 2, 3, 2, 28900, "CX"},
    {2005, "HAMBURGUER BOVINO CONGELADO 56G", "FROZEN BEEF BURGER 56G", "CX", 3360, 300, 7, 2, 2, 5490, "CX"},
    {3001, "FIGADO BOVINO CONGELADO", "FROZEN BEEF LIVER", "KG", 0, 500, 3, 3, 2, 1290, nullptr},
    {3002, "BUCHO BOVINO CONGELADO", "FROZEN BEEF TRIPE", "KG", 0, 500, 3, 3, 2, 1190, nullptr},
    {3003, "RABO BOVINO CONGELADO", "FROZEN OXTAIL", "KG", 0, 500, 3, 3, 2, 2490, nullptr},
    {3004, "LINGUA BOVINA CONGELADA", "FROZEN BEEF TONGUE", "KG", 0, 500, 3, 3, 2, 2790, nullptr},
    {4001, "LOMBO SUINO RESFRIADO", "CHILLED PORK LOIN", "KG", 0, 600, 4, 1, 1, 2290, nullptr},
    {4002, "PERNIL SUINO RESFRIADO", "CHILLED PORK LEG", "KG", 0, 600, 4, 1, 1, 1790, nullptr},
    {4003, "COSTELA SUINA CONGELADA", "FROZEN PORK RIBS", "KG", 0, 600, 4, 3, 2, 2190, nullptr},
    {5001, "FRANGO INTEIRO CONGELADO", "FROZEN WHOLE CHICKEN", "KG", 0, 400, 5, 3, 2, 1190, nullptr},
    {5002, "PEITO DE FRANGO CONGELADO", "FROZEN CHICKEN BREAST", "KG", 0, 400, 5, 3, 2, 1690, nullptr},
    {6001, "LINGUICA TOSCANA 5KG", "TUSCAN SAUSAGE 5KG", "CX", 5000, 400, 6, 2, 1, 9490, "CX"},
    {6002, "LINGUICA CALABRESA DEFUMADA 2,5KG", "SMOKED CALABRESE SAUSAGE 2.5KG", "PC", 2500, 150, 6, 2, 3, 5890, nullptr},
    {7001, "ALMONDEGA BOVINA CONGELADA 1KG", "FROZEN BEEF MEATBALLS 1KG", "PC", 1000, 80, 7, 2, 2, 2490, nullptr},
    {7002, "CARNE BOVINA COZIDA E CONGELADA", "COOKED FROZEN BEEF", "KG", 0, 600, 7, 2, 2, 5290, nullptr},
    {8001, "CHARQUE BOVINO PONTA DE AGULHA 500G", "JERKED BEEF 500G", "PC", 500, 30, 8, 4, 3, 2390, nullptr},
    {8002, "CARNE SECA BOVINA DIANTEIRO 1KG", "DRIED BEEF FOREQUARTER 1KG", "PC", 1000, 40, 8, 4, 3, 4190, nullptr},
};
// Services live in the same database table as the products but have no weight, packaging,
// classification or lots.
struct Service {
    int code;
    const char* description;
    int priceCents;
};
// The index here is also the index in m_serviceIds, which is how invoice() finds the key of the
// service it drew.
const Service kServices[] = {
    {9001, "SERVICO DE DESOSSA", 18000},
    {9002, "SERVICO DE CONGELAMENTO", 9500},
    {9003, "ARMAZENAGEM EM CAMARA FRIA", 42000},
    {9004, "SERVICO DE EMBALAGEM A VACUO", 6500},
};

struct Classification {
    const char* code;
    const char* ncm;
    const char* description;
};
// Row order is data: the first row gets id 1, and kProducts refers to these ids by number. Append
// new rows at the end.
const Classification kClassifications[] = {
    {"01", "02013000", "Carnes bovinas desossadas, frescas ou refrigeradas"},
    {"02", "02023000", "Carnes bovinas desossadas, congeladas"},
    {"03", "02062990", "Miudezas comestiveis de bovinos, congeladas"},
    {"04", "02031900", "Carnes de suinos, frescas ou refrigeradas"},
    {"05", "02071400", "Pedacos e miudezas de galos e galinhas, congelados"},
    {"06", "16010000", "Enchidos e produtos semelhantes, de carne"},
    {"07", "16025000", "Outras preparacoes e conservas de carne bovina"},
    {"08", "02102000", "Carnes de bovinos, salgadas, secas ou defumadas"},
};

// A null `observation` is stored as NULL, not as empty text.
struct IcmsGroup {
    const char* description;
    const char* observation;
};
// Row order is data here too. kProducts refers to groups by number, invoice() tests for group 3,
// and the services are inserted with a literal 5, so the last row must remain the fifth.
const IcmsGroup kIcmsGroups[] = {
    {"Tributado integralmente", "ICMS apurado conforme o Regulamento do ICMS do Estado, carnes e produtos comestiveis "
                                "resultantes do abate."},
    {"Substituicao tributaria",
     "ICMS retido por substituicao tributaria conforme Protocolo ICMS 46/2000.\r\nO destinatario nao devera se "
     "creditar do imposto destacado nesta nota fiscal nem do imposto retido."},
    {"Diferimento",
     "Operacao com diferimento do ICMS nos termos do Regulamento do ICMS, sendo o imposto devido pelo "
     "estabelecimento destinatario na saida subsequente.\r\nProduto congelado: manter a temperatura igual ou inferior "
     "a -12 graus Celsius durante o transporte e a armazenagem.\r\nEm caso de duvidas consulte a legislacao vigente."},
    {"Nao incidencia", "Nao incidencia do ICMS na exportacao, conforme art. 3o, II, da Lei Complementar 87/96."},
    {"Servicos", nullptr},
};

// The code is a double because 5101.1 has a fractional part.
struct Nature {
    double code;
    const char* description;
};
// Holds each code that invoice() can assign to an invoice or an item; a new case there needs its
// row here.
const Nature kNatures[] = {
    {5101, "Venda de producao do estabelecimento"},
    {5101.1, "Venda de producao do estabelecimento com reducao de base de calculo"},
    {6101, "Venda de producao do estabelecimento para fora do Estado"},
    {5401, "Venda de producao do estabelecimento com ICMS por substituicao tributaria"},
    {6401, "Venda de producao do estabelecimento com ICMS por substituicao tributaria para fora do Estado"},
    {7101, "Venda de producao do estabelecimento para o exterior"},
    {5933, "Prestacao de servico tributado pelo ISSQN"},
    {6933, "Prestacao de servico tributado pelo ISSQN para fora do Estado"},
    {5949, "Outra saida de mercadoria ou prestacao de servico nao especificado"},
    {6949, "Outra saida de mercadoria ou prestacao de servico nao especificado para fora do Estado"},
};

// A carrier's code is its position counted from 1, and invoice() draws a code between 1 and the
// size of this array.
const char* const kCarriers[] = {"Transportes Rodoviarios Pantaneiro Ltda", "Frio Sul Logistica Refrigerada Ltda",
                                 "Expresso Cerrado Transportes S/A", "Translog Carnes e Congelados Ltda EPP",
                                 "Rodofrio Transportes de Cargas Refrigeradas Ltda"};
struct Agent {
    const char* name;
    const char* fantasy;
    int commissionType;
};
// An agent's code is its position counted from 1. The reference invoice with an agent of
// commission type 3 asks for code 5, so moving rows would change what it shows.
const Agent kAgents[] = {
    {"Marcos Antonio Ribeiro Representacoes Ltda", "MARCOS RIBEIRO", 1},
    {"Carvalho & Dias Representacoes Comerciais Ltda", "CARVALHO DIAS", 1},
    {"Adriana Lima Representacoes", "ADRIANA LIMA", 2},
    {"Sul Carnes Representacoes Ltda", "SUL CARNES", 2},
    {"Zezeduri Distribuicao e Representacao Ltda", "ZEZEDURI", 3},
    {"Pantanal Representacoes Ltda ME", "PANTANAL REP", 3},
};

// Reference invoices take entries 1 and 3 by index. Entry 3 has to stay longer than 300 characters
// with CR LF breaks, and the entries mix CR LF and lone LF on purpose of coverage, so editors must
// not normalise them.
const char* const kBodyObservations[] = {
    "Mercadoria transportada sob refrigeracao. Conferir a temperatura no recebimento.",
    "Pedido sujeito a conferencia de peso na entrega.\r\nReclamacoes somente no ato do recebimento.",
    "Produtos inspecionados pelo Servico de Inspecao Federal - SIF 1234. Manter refrigerado de 0 a 4 graus "
    "Celsius. Consumir preferencialmente ate a data de validade indicada na embalagem de cada volume.\nDevolucoes "
    "somente com autorizacao previa do departamento comercial.",
    "Entrega agendada com o setor de recebimento do cliente.\r\nHorario de descarga das 06:00 as 14:00 horas, de "
    "segunda a sabado.\r\nO motorista devera apresentar o canhoto desta nota fiscal para assinatura e carimbo do "
    "recebedor. Mercadoria conferida e lacrada na expedicao, lacres numerados conforme romaneio de carga. Qualquer "
    "divergencia devera ser registrada no verso do conhecimento de transporte.",
};
// Entry 2 is the reference text with a lone LF; the entry before it breaks its line with CR LF.
const char* const kInvoiceObservations[] = {
    "Pagamento via boleto bancario.",
    "Desconto concedido conforme acordo comercial.\r\nValido somente para pagamento ate o vencimento.",
    "Nota fiscal emitida nos termos do art. 1o do Decreto 11.803/2005.\nMercadoria destinada a revenda.",
};

// Integer division rounded to the nearest, halves away from zero; `den` must be positive. For
// example 432075 / 1000 gives (432075 + 500) / 1000 = 432, and -5 / 10 gives -((5 + 5) / 10) = -1.
// The negative branch mirrors the positive one because C++ division truncates toward zero.
qint64 roundDiv(qint64 num, qint64 den)
{
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

// Amounts remain whole cents through all the sums and become doubles when a row is written, so no
// rounding error builds up along the way.
double cents(qint64 c)
{
    return double(c) / 100.0;
}

// Dates are stored as text at midnight, for example "2026-11-03 00:00:00".
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// What an invoice is to look like; the generator fills in the figures.
struct Plan {
    // Becomes the primary reference of the invoice's items and ICMS records, and moves nextSeq()
    // on, so plans should be written in rising order.
    qint64 seq = 0;
    int number = 0;
    int company = 1;
    // 'A' creates an order, a load and lots. 'M' creates none of them and sells by the unit. 'S'
    // is treated like 'M', with all its items turned into services.
    char origin = 'A';
    // A code returned by addCustomer, counted from 1. The default 0 matches no customer and makes
    // invoice() throw.
    int customer = 0;
    // For origin 'S' this number is added to `services` and no products are written.
    int products = 1;
    int services = 0;
    int promoTenths = 0;   // promotional discount, tenths of a percent
    int grantedTenths = 0; // granted discount, tenths of a percent
    qint64 freightCents = 0;
    qint64 expensesCents = 0;
    bool cif = true;
    // A variant, so that a plan can ask for NULL, empty text or blanks as three distinct cases.
    QVariant volumeKind = QStringLiteral("CAIXAS");
    bool substitution = false;
    bool ipi = false;
    bool twoNatures = false;
    bool serosa = false;
    // Takes effect on the figures when there is freight and at least one taxed item; the flag
    // itself is stored in either case.
    bool icmsOnFreight = false;
    bool destacaIcms = true;
    QVariant observation;     // observacoes
    QVariant bodyObservation; // observacoes_corpo
    // Added to 2 November 2026, so day 1 is issued on 3 November.
    int day = 0;              // days after the first sample day
    // Goes into the order row, so it has no effect on invoices of origin 'M' or 'S'.
    int agent = 1;
    QString distribute = QStringLiteral("N");
    // Counted over positions from 1: with 4, a 45-item invoice discounts items 4, 8 and so on to
    // 44, eleven in all. 0 turns it off.
    int itemDiscountEvery = 0; // every n-th item carries a 1.5% discount
    // An index into kProducts, where 0 is a valid entry; that is why "not set" is -1.
    int firstProduct = -1;     // the catalogue entry of the first item, when set
    // Has no effect unless the first product is sold by weight, so it is combined with
    // `firstProduct`.
    bool zeroQuantityFirst = false; // the first item is sold by weight with no count of pieces
    bool belowPriceList = false;    // every product is sold below its fiscal list price
};

// What invoice() needs to know of a customer without reading the row back. `suframaValid` is true
// only for a registration that exists and has not expired.
struct Customer {
    QString uf;
    QString city;
    bool suframaValid = false;
};

// Writes the sample through one random stream. The order of calls is catalogue() once, then
// addCustomer(), then invoice() for customers already added. Keys are counted in members rather
// than read from the database, so the tables are expected to hold no rows under the same keys.
class InvoiceGenerator {
public:
    // The company and staff rows must exist before this runs, since states and driver codes come
    // from them. On an empty staff table max() yields one NULL row, which reads as 0.
    InvoiceGenerator(const QSqlDatabase& db, quint32 seed) : m_db(db), m_rnd(seed)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT codigo_empresa, uf FROM talmo_fis.empresa ORDER BY codigo_empresa"));
        while (q.next())
            m_companyUf[q.value(0).toInt()] = q.value(1).toString();
        q.exec(QStringLiteral("SELECT max(codigo_funcionario) FROM talmo_rh.funcionario"));
        m_staff = q.next() ? q.value(0).toInt() : 0;
    }

    SampleRandom& rnd() { return m_rnd; }
    // An unknown company gives an empty string.
    QString companyUf(int company) const { return m_companyUf.value(company); }

    // Makes no draw, so calling it leaves the random stream as it was.
    const Place& placeIn(const QString& uf)
    {
        for (const Place& p : kPlaces)
            if (uf == QLatin1String(p.uf))
                return p;
        // A state without a row in kPlaces gets the first place, which may then lie in another
        // state than the one asked for.
        return kPlaces[0];
    }
    // Draws again until a place fits, so the number of draws depends on the seed. It ends because
    // kPlaces has several states besides AM and the one excluded.
    const Place& placeOutside(const QString& uf)
    {
        for (;;) {
            const Place& p = kPlaces[m_rnd.between(0, int(std::size(kPlaces)) - 1)];
            if (uf != QLatin1String(p.uf) && QLatin1String(p.uf) != QLatin1String("AM"))
                return p;
        }
    }

    // Fills m_productIds and m_serviceIds, which invoice() indexes, so it has to come first. The
    // carriers draw from the shared stream, so moving this call would also change the customers
    // and invoices that follow.
    void catalogue()
    {
        int id = 0;
        for (const Classification& c : kClassifications)
            exec(m_db, QStringLiteral("INSERT INTO talmo_fis.classificacao_fiscal VALUES (?,?,?,?)"),
                 {++id, QString::fromLatin1(c.code), QString::fromLatin1(c.ncm), QString::fromLatin1(c.description)});
        // Ids restart at 1 for each table.
        id = 0;
        for (const IcmsGroup& g : kIcmsGroups)
            exec(m_db, QStringLiteral("INSERT INTO talmo_fis.grupo_icms VALUES (?,?,?)"),
                 {++id, QString::fromLatin1(g.description),
                  g.observation ? QVariant(QString::fromLatin1(g.observation)) : QVariant(QMetaType(QMetaType::QString))});
        for (const Nature& n : kNatures)
            exec(m_db, QStringLiteral("INSERT INTO talmo_fis.natureza_operacao VALUES (?,?)"),
                 {n.code, QString::fromLatin1(n.description)});
        id = 0;
        // Ids follow the order of kProducts, so the vector maps an array index to its key: entry
        // 13 has id 14.
        for (const Product& p : kProducts) {
            exec(m_db,
                 QStringLiteral("INSERT INTO talmo_ven.produto (sequencial_produto, codigo_produto, descricao, "
                                "descricao_faturamento, descricao_exportacao, codigo_unidade_medida, peso_liquido, "
                                "peso_embalagem, id_classificacao_fiscal, codigo_grupo_icms, tipo_frete, tipo) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,1)"),
                 {++id, p.code, QString::fromLatin1(p.description), QString::fromLatin1(p.description),
                  QString::fromLatin1(p.exportDescription) + QStringLiteral(" - PRODUCT OF BRAZIL, INSPECTED BY SIF"),
                  QString::fromLatin1(p.unit), p.netGrams / 1000.0, p.packGrams / 1000.0, p.classification,
                  p.icmsGroup, p.freightType});
            m_productIds.push_back(id);
        }
        // `id` is not reset, because services share the table with products: after 30 products
        // they get 31 to 34. The literals in the statement give them unit SV, no weight, ICMS
        // group 5, freight type 3 and type 2.
        for (const Service& s : kServices) {
            exec(m_db,
                 QStringLiteral("INSERT INTO talmo_ven.produto (sequencial_produto, codigo_produto, descricao, "
                                "descricao_faturamento, codigo_unidade_medida, peso_liquido, peso_embalagem, "
                                "codigo_grupo_icms, tipo_frete, tipo) VALUES (?,?,?,?,'SV',0,0,5,3,2)"),
                 {++id, s.code, QString::fromLatin1(s.description), QString::fromLatin1(s.description)});
            m_serviceIds.push_back(id);
        }
        // The fiscal price list (config_talmo.tabela_pauta = 1) and the sales list.
        exec(m_db, QStringLiteral("INSERT INTO talmo_ven.tabela_preco VALUES (1, 'Pauta Fiscal'), (2, 'Tabela de Venda')"));
        // List 1 holds the catalogue price and list 2 the same plus 10%: 6490 cents gives 64.90
        // and 71.39. Plans with `belowPriceList` undercut list 1.
        for (std::size_t i = 0; i < std::size(kProducts); ++i) {
            exec(m_db, QStringLiteral("INSERT INTO talmo_ven.item_preco VALUES (1, ?, ?)"),
                 {m_productIds[i], cents(kProducts[i].priceCents)});
            exec(m_db, QStringLiteral("INSERT INTO talmo_ven.item_preco VALUES (2, ?, ?)"),
                 {m_productIds[i], cents(kProducts[i].priceCents * 11 / 10)});
        }
        int code = 0;
        for (const char* name : kCarriers) {
            // The place is drawn before the values below. Within the braces C++ evaluates from
            // left to right, so the draws for tax number, street and last digits have a fixed
            // order.
            const Place& p = kPlaces[m_rnd.between(0, int(std::size(kPlaces)) - 1)];
            exec(m_db, QStringLiteral("INSERT INTO talmo_ven.transportadora VALUES (?,?,?,?,?,?,?)"),
                 {++code, QString::fromLatin1(name), m_rnd.cnpj(), m_rnd.street(), QString::fromUtf8(p.city),
                  QString::fromLatin1(p.uf), m_rnd.digits(9)});
        }
        code = 0;
        // The braces are evaluated from left to right, so `code` has already been raised when the
        // second value is formed: the first agent gets 1 and 1001.
        for (const Agent& a : kAgents)
            exec(m_db, QStringLiteral("INSERT INTO talmo_fin.representante VALUES (?,?,?,?,?)"),
                 {++code, 1000 + code, QString::fromLatin1(a.name), QString::fromLatin1(a.fantasy), a.commissionType});
        // Columns in the order of the statement: company, freight printed, fiscal seal, base
        // percentage, IPI printed. invoice() writes seal numbers for company 1 to match its row
        // here.
        const QVariantList parameters[] = {{1, 1, 1, 0, 0}, {2, 1, 0, 20, 0}, {3, 0, 0, 0, 1}, {4, 0, 0, 0, 0}};
        for (const QVariantList& p : parameters)
            exec(m_db, QStringLiteral("INSERT INTO talmo_ven.parametros (codigo_empresa, imprime_frete_nota, "
                                      "utiliza_selo_fiscal, percentual_base, imprime_ipi_nota) VALUES (?,?,?,?,?)"),
                 p);
    }

    // `kind` is 'J' for a company, 'F' for a person and 'E' for a foreign customer, whose `place`
    // is ignored in favour of fixed details. Returns the new customer's code. The draws made
    // depend on the kind, so changing the kind of one customer shifts what is drawn after it.
    int addCustomer(char kind, const Place& place, bool suframa, bool suframaValid, QVariant entity = {})
    {
        // The code is the position in m_customers plus one, and invoice() looks the customer up
        // that way, so the row and the push_back below must stay paired.
        const int code = int(m_customers.size()) + 1;
        const bool company = kind == 'J';
        // A foreign customer draws a personal name as well, which the fixed name below then
        // replaces; dropping that draw would shift the stream.
        const QString name = company ? m_rnd.companyName() : m_rnd.personName();
        const bool foreign = kind == 'E';
        const QString uf = foreign ? QStringLiteral("EX") : QString::fromLatin1(place.uf);
        const QString city = foreign ? QStringLiteral("Asunción") : QString::fromUtf8(place.city);
        // Values are drawn while the list is built, from left to right, so reordering columns
        // changes the sample. The two Suframa dates lie on either side of the sample's invoice
        // dates, which start on 2 November 2026: 30 June 2027 is still valid then and 30 June 2026
        // has expired.
        exec(m_db,
             QStringLiteral("INSERT INTO talmo_ven.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, cgc, "
                            "endereco, bairro, cep, cidade, uf, telefone, inscricao_estadual, suframa, "
                            "data_validade_suframa, codigo_entidade) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {code, foreign ? QStringLiteral("Distribuidora de Carnes del Paraguay S.A.") : name,
              company ? QVariant(name.section(u' ', 0, 2).toUpper()) : QVariant(QMetaType(QMetaType::QString)),
              QString(QChar::fromLatin1(kind)),
              company ? QVariant(m_rnd.cnpj()) : kind == 'F' ? QVariant(m_rnd.cpf()) : QVariant(QMetaType(QMetaType::QString)),
              foreign ? QStringLiteral("Avenida Mariscal López, 3811") : m_rnd.street(),
              foreign ? QStringLiteral("Villa Morra") : m_rnd.district(),
              foreign ? QStringLiteral("1892") : QString::fromLatin1(place.cep) + u'-' + m_rnd.digits(3), city,
              orNull(uf),
              foreign ? QStringLiteral("+595 21 600 1234") : m_rnd.phone(uf),
              company ? QVariant(m_rnd.digits(9)) : QVariant(QMetaType(QMetaType::QString)),
              suframa ? QVariant(m_rnd.digits(9)) : QVariant(QMetaType(QMetaType::QString)),
              suframa ? QVariant(dateText(suframaValid ? QDate(2027, 6, 30) : QDate(2026, 6, 30)))
                      : QVariant(QMetaType(QMetaType::QString)),
              entity.isValid() ? entity : QVariant(QMetaType(QMetaType::Int))});
        // Both flags must hold, so asking for a valid registration without a registration counts
        // as none.
        m_customers.push_back({uf, city, suframa && suframaValid});
        // Every company has freight prices to every customer's city.
        const QString cityKey = uf + u'|' + city;
        // A city gets its prices once: four companies by three freight types (NULL, 2 and 3),
        // twelve rows. The key includes the state, so a Campo Grande without a state gets rows of
        // its own with a NULL uf.
        if (!m_freightCities.count(cityKey)) {
            m_freightCities.insert(cityKey);
            for (int co = 1; co <= 4; ++co)
                for (const QVariant& type : {QVariant(QMetaType(QMetaType::Int)), QVariant(2), QVariant(3)})
                    exec(m_db,
                         QStringLiteral("INSERT INTO talmo_ven.tabela_frete (codigo_empresa, cidade, uf, tipo_frete, "
                                        "valor_kg, aliquota_icms) VALUES (?,?,?,?,?,?)"),
                         {co, city, orNull(uf), type, m_rnd.money(0.15, 0.60), freightRate(co, uf)});
        }
        return code;
    }

    // ICMS percentage on freight: 0 abroad, 17 within the company's state, 12 otherwise, which
    // includes a customer with an empty state. The same 17 and 12 appear in invoice() as the full
    // rate for goods; keep the two in step.
    double freightRate(int company, const QString& uf) const
    {
        if (uf == QLatin1String("EX"))
            return 0.0;
        return uf == companyUf(company) ? 17.0 : 12.0;
    }

    // Writes one invoice with all its dependent rows and throws, through exec(), if a statement
    // fails.
    void invoice(const Plan& plan);

    // Follows the invoice written last, not the greatest one, so the reference set has to end with
    // its highest number.
    qint64 nextSeq() const { return m_lastSeq + 1; }
    int customerCount() const { return int(m_customers.size()); }
    int productCount() const { return int(m_productIds.size()); }
    int staff() const { return m_staff; }

private:
    // Loads are numbered from 1. The driver is drawn from staff codes 6 up to the greatest one;
    // with fewer staff it is code 1 and nothing is drawn.
    int newLoad(bool distribute, const QDate& day, const QString& plate)
    {
        const int seq = ++m_loads;
        const int driver = m_staff >= 6 ? m_rnd.between(6, m_staff) : 1;
        exec(m_db, QStringLiteral("INSERT INTO talmo_ven.romaneio VALUES (?,?,?,?,?)"),
             {seq, dateText(day), driver, plate, distribute ? QStringLiteral("C") : QStringLiteral("N")});
        return seq;
    }
    // Three letters, a digit, a letter and two digits, in the form ABC1D23.
    QString plate()
    {
        QString s;
        for (int i = 0; i < 3; ++i)
            s += QChar(u'A' + m_rnd.between(0, 25));
        return s + QString::number(m_rnd.between(0, 9)) + QChar(u'A' + m_rnd.between(0, 25)) + m_rnd.digits(2);
    }

    QSqlDatabase m_db;
    // One stream serves catalogue, customers and invoices, so a single extra draw anywhere changes
    // all that comes after it.
    SampleRandom m_rnd;
    QMap<int, QString> m_companyUf;
    int m_staff = 0;
    // Indexed like kProducts; the value is the key in talmo_ven.produto.
    std::vector<int> m_productIds;
    std::vector<int> m_serviceIds;
    std::vector<Customer> m_customers;
    // Keys of the form "MS|Campo Grande" for the cities that already have freight prices.
    std::set<QString> m_freightCities;
    qint64 m_lastSeq = 0;
    // Runs on across invoices, so item keys, and the lot names built from them, do not repeat.
    qint64 m_items = 0;
    qint64 m_records = 0;
    int m_loads = 0;
    int m_orders = 0;
};

// Works in three stages: it builds the items in memory, sums them into the invoice's figures, then
// writes load, order, invoice, items with their lots, and ICMS records. The sums come first
// because the invoice row holds them, and load and order precede it because it carries their keys.
void InvoiceGenerator::invoice(const Plan& plan)
{
    // at() throws for a code that addCustomer has not returned, including 0, which wraps to a huge
    // index.
    const Customer& customer = m_customers.at(std::size_t(plan.customer - 1));
    const QString companyUf = this->companyUf(plan.company);
    const bool foreign = customer.uf == QLatin1String("EX");
    // An empty state equals no company's state, so such a customer is billed as interstate.
    const bool intrastate = customer.uf == companyUf;
    const QDate issued = QDate(2026, 11, 2).addDays(plan.day);
    const bool fromOrder = plan.origin == 'A';
    const bool manual = plan.origin != 'A';
    // Origin 'S' turns the planned products into services, so products = 5 and services = 0 gives
    // five service items.
    const int serviceItems = plan.origin == 'S' ? plan.products + plan.services : plan.services;
    const int productItems = plan.origin == 'S' ? 0 : plan.products;

    // Natures: one per invoice, a reduced-base variant for half the items when asked for two.
    double nature = foreign ? 7101 : plan.substitution ? (intrastate ? 5401 : 6401) : intrastate ? 5101 : 6101;
    // Manual invoices get the "other" natures, or the service ones when they have no products.
    // Substitution keeps its own nature, which is how the manual reference invoice with
    // substitution ends up with 6401.
    if (manual && !plan.substitution)
        nature = productItems > 0 ? (intrastate ? 5949 : 6949) : (intrastate ? 5933 : 6933);
    // Compared with == further down, which works because the items receive this very value. It
    // must also equal the 5101.1 row in kNatures.
    const double variant = 5101.1;
    // Percentage for goods without a special case: 0 for foreign customers and valid Suframa
    // registrations, 17 within the state, 12 outside it.
    const int fullRate = foreign || customer.suframaValid ? 0 : intrastate ? 17 : 12;

    // One item before it is written. `grams` is the net weight of the whole item, `unitCents` is
    // per kilogram or per unit, and `discountTenths` is in tenths of a percent, so 15 means 1.5%.
    struct Line {
        int product;
        bool service;
        double nature;
        qint64 quantity;
        qint64 grams;
        std::vector<qint64> lots;
        qint64 unitCents;
        int discountTenths;
        qint64 totalCents;
        int icmsRate;
        qint64 icmsCents;
        int ipiRate;
        qint64 ipiCents;
        QString cst;
        QVariant billingUnit;
    };
    std::vector<Line> lines;
    for (int i = 0; i < productItems + serviceItems; ++i) {
        // The braces zero the fields, and services rely on it: they leave weight, ICMS, IPI and
        // discount untouched.
        Line l{};
        // Products come first and services last, so the services have the highest item positions.
        l.service = i >= productItems;
        if (l.service) {
            // The one index picks both the key and the price, which works because m_serviceIds was
            // filled in the order of kServices.
            const int s = m_rnd.between(0, int(m_serviceIds.size()) - 1);
            l.product = m_serviceIds[std::size_t(s)];
            l.quantity = m_rnd.between(1, 10);
            // Between 90% and 110% of the list price, truncated to whole cents: 18000 at 95% is
            // 17100.
            l.unitCents = kServices[s].priceCents * m_rnd.between(90, 110) / 100;
            l.totalCents = l.quantity * l.unitCents;
            l.nature = intrastate ? 5933 : 6933;
            l.billingUnit = QVariant(QMetaType(QMetaType::QString));
        } else {
            // A fixed first product takes no draw, so setting `firstProduct` also changes the
            // items that follow.
            int p = i == 0 && plan.firstProduct >= 0 ? plan.firstProduct : m_rnd.between(0, int(std::size(kProducts)) - 1);
            // Manual invoices carry no lots, so they sell by the unit.
            while (manual && QLatin1String(kProducts[p].unit) == QLatin1String("KG"))
                p = m_rnd.between(0, int(std::size(kProducts)) - 1);
            const Product& pr = kProducts[p];
            // Decides below whether the total comes from weight or from quantity.
            const bool byWeight = QLatin1String(pr.unit) == QLatin1String("KG");
            l.product = m_productIds[std::size_t(p)];
            l.quantity = byWeight ? m_rnd.between(1, 30) : m_rnd.between(1, 50);
            // By weight, the pieces are given one average of 9 to 25 kg: 3 pieces at 15000 g make
            // 45000 g. Otherwise it is the catalogue weight: 10 boxes of 12000 g make 120000 g.
            l.grams = byWeight ? l.quantity * m_rnd.between(9000, 25000) : l.quantity * pr.netGrams;
            // Has to come after the weight is computed from the quantity. The item then keeps its
            // weight, lots and value while its count, and so its packaging and volumes, is 0.
            if (i == 0 && plan.zeroQuantityFirst && byWeight)
                l.quantity = 0;
            if (!manual) {
                const int lots = m_rnd.between(1, 3);
                // Splits the weight into one to three lots. Each takes an even share of what is
                // left, up to 500 g more or less, and the last takes the rest, so the lots add up
                // exactly to the item. For 45000 g in three lots: 15000 + 200 = 15200, then 29800
                // / 2 - 100 = 14800, then 15000. Stopping at 2000 g keeps every lot above zero.
                qint64 left = l.grams;
                for (int k = 1; k < lots && left > 2000; ++k) {
                    const qint64 part = left / (lots - k + 1) + m_rnd.between(-500, 500);
                    l.lots.push_back(part);
                    left -= part;
                }
                l.lots.push_back(left);
            }
            // A percentage of the fiscal list price, truncated to cents: 4290 at 85% gives 3646.
            // With `belowPriceList` the limit of 99% keeps it under the list; otherwise it may
            // fall on either side.
            l.unitCents = qint64(pr.priceCents) * (plan.belowPriceList ? m_rnd.between(85, 99) : m_rnd.between(80, 120)) / 100;
            l.discountTenths = plan.itemDiscountEvery > 0 && (i + 1) % plan.itemDiscountEvery == 0 ? 15 : 0;
            // Grams times cents per kilogram is in thousandths of a cent, so sales by unit are
            // multiplied by 1000 to share the scale. The discount factor adds another 1000, hence
            // the divisor of a million. For 12500 g at 4290 with 1.5% off: 53625000 * 985 /
            // 1000000 = 52820.625, rounded to 52821, or 528.21. Rounding happens once, at the end.
            const qint64 gross = byWeight ? l.grams * l.unitCents : l.quantity * l.unitCents * 1000;
            l.totalCents = roundDiv(gross * (1000 - l.discountTenths), 1000000);
            // Items at even positions take the variant: of seven items, four keep the invoice's
            // nature and three get 5101.1.
            l.nature = plan.twoNatures && i % 2 == 1 ? variant : nature;
            // The variant is tested first, so its items are taxed at 7% even when the product is
            // in group 3, which otherwise gives 0 within the state.
            l.icmsRate = l.nature == variant ? 7 : pr.icmsGroup == 3 && intrastate ? 0 : fullRate;
            // The first case that holds wins, so the order matters: items of a customer with a
            // valid Suframa registration also have rate 0, and would get 051 instead of 040 if the
            // rate were tested earlier.
            l.cst = foreign ? QStringLiteral("041")
                    : customer.suframaValid ? QStringLiteral("040")
                    : plan.substitution ? QStringLiteral("010")
                    : l.icmsRate == 0 ? QStringLiteral("051")
                    : l.nature == variant ? QStringLiteral("020")
                                          : QStringLiteral("000");
            // Rounded per item, and the invoice's tax is the sum of these: 52821 at 17% is
            // 8979.57, stored as 8980.
            l.icmsCents = roundDiv(l.totalCents * l.icmsRate, 100);
            // Classifications 6 to 8, that is sausages, processed beef and jerked beef, bear 5%;
            // the others bear none even on an IPI invoice.
            l.ipiRate = plan.ipi && pr.classification >= 6 ? 5 : 0;
            l.ipiCents = roundDiv(l.totalCents * l.ipiRate, 100);
            l.billingUnit = pr.billingUnit ? QVariant(QString::fromLatin1(pr.billingUnit)) : QVariant(QMetaType(QMetaType::QString));
        }
        lines.push_back(std::move(l));
    }

    qint64 products = 0, ipi = 0, grams = 0, lotGrams = 0, packGrams = 0, volumes = 0;
    // Sorted by nature, which fixes the order of the ICMS records and makes the lowest code the
    // one that takes the freight below.
    std::map<double, std::pair<qint64, qint64>> records; // nature -> base, tax
    std::map<double, int> recordRate;
    for (const Line& l : lines) {
        // Services count toward the product total but not toward weight, volumes or ICMS, which is
        // why the skip comes after these two sums.
        products += l.totalCents;
        ipi += l.ipiCents;
        if (l.service)
            continue;
        grams += l.grams;
        for (qint64 g : l.lots)
            lotGrams += g;
        // Finds the catalogue entry by its key to get the packaging weight; the pointer difference
        // is the entry's index. Three pieces at 600 g add 1800 g.
        for (const Product& pr : kProducts)
            if (m_productIds[std::size_t(&pr - kProducts)] == l.product)
                packGrams += l.quantity * pr.packGrams;
        volumes += l.quantity;
        // Items with rate 0 leave no record, so an invoice without taxed items has no rows in
        // registro_icms and a base of 0.
        if (l.icmsRate > 0) {
            records[l.nature].first += l.totalCents;
            records[l.nature].second += l.icmsCents;
            // Overwriting is harmless: taxed items of one nature share one rate, 7 for the variant
            // and the full rate for the rest.
            recordRate[l.nature] = l.icmsRate;
        }
    }
    const qint64 freight = plan.freightCents;
    // Freight has no record of its own; it joins the one with the lowest nature code, and without
    // records it remains untaxed. In the reference invoice 18000 cents at 17% add 3060 of tax to
    // the record of 5101.
    if (plan.icmsOnFreight && freight > 0 && !records.empty()) {
        auto& first = records.begin()->second;
        first.first += freight;
        first.second += roundDiv(freight * qint64(freightRate(plan.company, customer.uf)), 100);
    }
    // Summed from the records after the freight was added, so the invoice's base and tax agree
    // with the rows in registro_icms.
    qint64 baseIcms = 0, icms = 0;
    for (const auto& [n, r] : records) {
        baseIcms += r.first;
        icms += r.second;
    }
    qint64 baseSt = 0, st = 0;
    if (plan.substitution) {
        // The substitution base is the product total plus 40%, and the tax is 17% of it less the
        // invoice's own ICMS. For 100000 cents with 12000 of ICMS: base 140000, 23800 - 12000 =
        // 11800. The lower limit of 0 prevents a negative tax.
        baseSt = roundDiv(products * 140, 100);
        st = std::max<qint64>(0, roundDiv(baseSt * 17, 100) - icms);
    }
    // 7% of the product total, for a valid registration.
    const qint64 suframa = customer.suframaValid ? roundDiv(products * 7, 100) : 0;
    // Each discount is taken on the full product total and rounded by itself, not one after the
    // other: 3.5% of 123456 is 4320.96, so 4321.
    const qint64 discounts = roundDiv(products * plan.promoTenths, 1000) + roundDiv(products * plan.grantedTenths, 1000);
    // ICMS is left out because it is contained in the prices, while IPI and substitution tax are
    // added on top. With 100000 of products, 3500 of discount and 9500 of freight the total is
    // 106000.
    const qint64 total = products - discounts - suframa + freight + plan.expensesCents + ipi + st;

    // Typed nulls, so invoices without an order store NULL in these three columns.
    QVariant order(QMetaType(QMetaType::Int)), load(QMetaType(QMetaType::Int)), dueDates(QMetaType(QMetaType::QString));
    // Drawn for manual invoices too; with an order, the load and the invoice carry the same plate.
    const QString truckPlate = plate();
    if (fromOrder) {
        // The load is written before the order because the order row refers to it.
        load = newLoad(plan.distribute == QLatin1String("C"), issued, truckPlate);
        order = ++m_orders;
        // Order numbers start at 50001, dates fall one to five days before the invoice, and about
        // one order in three carries a customer's own order number.
        exec(m_db,
             QStringLiteral("INSERT INTO talmo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_pedido, "
                            "codigo_cliente, codigo_representante, sequencial_romaneio, ordem_carregamento, "
                            "pedido_cliente, desconto_promocional, desconto_concedido) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
             {order, 50000 + m_orders, plan.company, dateText(issued.addDays(-m_rnd.between(1, 5))), plan.customer,
              plan.agent, load, 1,
              m_rnd.between(0, 2) == 0 ? QVariant(QStringLiteral("OC-%1").arg(m_rnd.digits(5))) : QVariant(QMetaType(QMetaType::QString)),
              plan.promoTenths / 10.0, plan.grantedTenths / 10.0});
        QStringList due;
        // One to three due dates at 28, 35 and 42 days, separated by blanks. An invoice of 3
        // November 2026 with two parts gets "01/12/2026 08/12/2026".
        const int parts = m_rnd.between(1, 3);
        for (int k = 1; k <= parts; ++k)
            due << issued.addDays(21 + 7 * k).toString(QStringLiteral("dd/MM/yyyy"));
        dueDates = due.join(u' ');
    }
    // Company 1 is the one whose parameters use the fiscal seal; the others store NULL.
    const bool sealed = plan.company == 1;
    m_lastSeq = plan.seq;
    // The values follow the column list one by one, so a new column needs its name, its
    // placeholder and its value at the same place. Some values are drawn here, and their position
    // in the list is part of the stream. Gross weight is net weight plus packaging.
    exec(m_db,
         QStringLiteral(
             "INSERT INTO talmo_fis.nota_saida (sequencial_nota_saida, nota_saida, serie, origem, codigo_empresa, "
             "data_emissao, data_saida, codigo_cliente, uf, codigo_natureza_operacao, codigo_transportadora, tipo_frete, "
             "placa_veiculo, sequencial_romaneio, sequencial_pedido, base_icms, imposto_icms, base_icms_substituicao, "
             "imposto_icms_substituicao, total_produtos, frete, despesas_acessorias, valor_total_ipi, desconto_suframa, "
             "valor_total, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido, observacoes, "
             "observacoes_corpo, desconto_promocional, desconto_concedido, selo_fiscal, destaca_icms, categoria_serosa, "
             "calcula_icms_sobre_frete, datas_vencimento) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
             "?,?,?,?,?,?,?,?,?,?,?,?,?)"),
         {plan.seq, plan.number, QStringLiteral("1"), QString(QChar::fromLatin1(plan.origin)), plan.company,
          dateText(issued), dateText(issued.addDays(m_rnd.between(0, 2))), plan.customer, orNull(customer.uf), nature,
          m_rnd.between(1, int(std::size(kCarriers))), plan.cif ? QStringLiteral("C") : QStringLiteral("F"), truckPlate,
          load, order, cents(baseIcms), cents(icms), cents(baseSt), cents(st), cents(products), cents(freight),
          cents(plan.expensesCents), cents(ipi), cents(suframa), cents(total), productItems > 0 ? QVariant(volumes) : QVariant(0),
          plan.volumeKind, plan.company == 2 ? QStringLiteral("VARINTO DISTRIBUICAO") : QStringLiteral("VARINTO"),
          double(grams + packGrams) / 1000.0, double(grams) / 1000.0, plan.observation, plan.bodyObservation,
          plan.promoTenths / 10.0, plan.grantedTenths / 10.0,
          sealed ? QVariant(m_rnd.digits(10)) : QVariant(QMetaType(QMetaType::QString)), plan.destacaIcms ? 1 : 0,
          plan.serosa ? 1 : 0, plan.icmsOnFreight ? 1 : 0, dueDates});

    // Positions restart at 1 for each invoice, whereas the item key below runs on.
    int position = 0;
    for (const Line& l : lines) {
        const qint64 item = ++m_items;
        // Services store no tax situation code, and the last column marks them with S.
        exec(m_db,
             QStringLiteral("INSERT INTO talmo_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, item, "
                            "sequencial_produto, codigo_natureza_operacao, quantidade, valor_unitario, "
                            "codigo_situacao_tributaria, aliquota_icms, aliquota_ipi, valor_ipi, percentual_desconto, "
                            "total_item, codigo_unidade_medida_faturam, servico) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {item, plan.seq, ++position, l.product, l.nature, l.quantity, cents(l.unitCents),
              l.service ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.cst), l.icmsRate, l.ipiRate,
              cents(l.ipiCents), l.discountTenths / 10.0, cents(l.totalCents), l.billingUnit,
              l.service ? QStringLiteral("S") : QStringLiteral("N")});
        // Lots are named after the item key and counted from 1, for example L12-1 and L12-2, so
        // names stay distinct across invoices.
        int lot = 0;
        for (qint64 g : l.lots)
            exec(m_db, QStringLiteral("INSERT INTO talmo_ven.lote_item_saida VALUES (?,?,?)"),
                 {item, QStringLiteral("L%1-%2").arg(item).arg(++lot), double(g) / 1000.0});
    }
    // One row per nature with taxed items; an invoice with two natures has two rows when both have
    // such items.
    for (const auto& [n, r] : records)
        exec(m_db,
             QStringLiteral("INSERT INTO talmo_fis.registro_icms (sequencial_registro, sequencial_nota_saida, "
                            "tipo_imposto, tipo_tributacao, codigo_operacao, base_calculo, aliquota, imposto_debitado, "
                            "observacao) VALUES (?,?,1,1,?,?,?,?,?)"),
             {++m_records, plan.seq, n, cents(r.first), recordRate[n], cents(r.second),
              n == variant ? QStringLiteral("Base de calculo reduzida em 41,17%") : QStringLiteral("Tributacao normal")});
}

} // namespace

// Companies and staff must already be in the database. The reference customers and invoices come
// first, then further ones in proportion to the scale, from the same stream: a changed draw in the
// first part therefore alters the second as well.
void generateInvoiceSample(const QSqlDatabase& db, const SampleOptions& options)
{
    // The reference set draws on a stream of its own so the scale never changes it.
    InvoiceGenerator gen(db, options.seed ^ 0x4e4f5441u);
    gen.catalogue();
    const QString uf1 = gen.companyUf(1), uf2 = gen.companyUf(2), uf3 = gen.companyUf(3);
    // A lookup without a draw; both Suframa customers use it.
    const Place& manaus = gen.placeIn(QStringLiteral("AM"));
    // The order of these calls fixes the customer codes, 1 to 8, and the draws behind them. A new
    // reference customer belongs after the existing invoices, as with the one without a state
    // below.
    const int local1 = gen.addCustomer('J', gen.placeIn(uf1), false, false);
    const int person = gen.addCustomer('F', gen.placeOutside(uf1), false, false);
    const int local3 = gen.addCustomer('J', gen.placeIn(uf3), false, false);
    const int local2 = gen.addCustomer('J', gen.placeIn(uf2), false, false);
    const int remote2 = gen.addCustomer('J', gen.placeOutside(uf2), false, false);
    // The place passed is a filler, since a foreign customer gets its own city, state and address.
    const int foreign = gen.addCustomer('E', kPlaces[0], false, false);
    const int suframa = gen.addCustomer('J', manaus, true, true);
    // The registration has expired. Its code is not kept, so no reference invoice uses it, but it
    // can be drawn for the later ones.
    gen.addCustomer('J', manaus, true, false);
    const QString longBody = QString::fromLatin1(kBodyObservations[3]);

    // The day equals the sequence, so reference invoices have distinct dates: number 1 is issued
    // on 3 November 2026.
    auto plan = [](qint64 seq, int number, int company, char origin, int customer, int products) {
        Plan p;
        p.seq = seq;
        p.number = number;
        p.company = company;
        p.origin = origin;
        p.customer = customer;
        p.products = products;
        p.day = int(seq);
        return p;
    };
    namespace ref = reference_invoice;
    {
        Plan p = plan(ref::A_FiveItemsDiscount, 1005, 1, 'A', local1, 5);
        // Tenths of a percent: 35 is 3.5%.
        p.promoTenths = 35;
        p.freightCents = 9500;
        p.bodyObservation = longBody;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::B_ThirteenItemsDiscount, 1002, 1, 'A', person, 13);
        p.promoTenths = 20;
        p.cif = false;
        p.observation = QString::fromLatin1(kInvoiceObservations[2]);
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::C_Ipi, 3001, 3, 'A', local3, 8);
        // Items bear IPI only where the drawn product has classification 6 or above, so an invoice
        // usually mixes both kinds.
        p.ipi = true;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::D_BlankVolumeKind, 1009, 1, 'M', local1, 4);
        p.services = 2;
        // The blanks are stored as they are, neither trimmed nor turned into NULL.
        p.volumeKind = QStringLiteral("   ");
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::E_TwoNatures, 1001, 1, 'A', local1, 7);
        p.twoNatures = true;
        p.freightCents = 18000;
        p.serosa = true;
        // Needs the freight set above; without it no tax is added to the first ICMS record.
        p.icmsOnFreight = true;
        p.bodyObservation = QString::fromLatin1(kBodyObservations[1]);
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::F_IntrastateFreightClause, 2002, 2, 'A', local2, 4);
        p.freightCents = 25000;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::G_SoapSubstitution, 2001, 2, 'M', remote2, 3);
        p.services = 1;
        // Besides the substitution figures, this keeps nature 6401 on a manual invoice.
        p.substitution = true;
        p.cif = false;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::H_OrderAndLoad, 1004, 1, 'A', local1, 6);
        // The agent at position 5 of kAgents has commission type 3.
        p.agent = 5;
        p.distribute = QStringLiteral("C");
        p.grantedTenths = 10;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::I_Foreign, 1003, 1, 'A', foreign, 4);
        p.cif = false;
        // NULL rather than blanks, as a case separate from the reference invoice with a blank
        // volume kind.
        p.volumeKind = QVariant(QMetaType(QMetaType::QString));
        gen.invoice(p);
    }
    // The valid registration alone gives the 7% discount, rate 0 and code 040; the plan needs
    // nothing more.
    gen.invoice(plan(ref::J_Suframa, 1010, 1, 'A', suframa, 3));
    {
        Plan p = plan(ref::K_FortyFiveItems, 1008, 1, 'A', local1, 45);
        // Items 4, 8 and so on to 44 carry the 1.5% discount.
        p.itemDiscountEvery = 4;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::L_TenItems, 1007, 1, 'A', local1, 10);
        p.promoTenths = 15;
        gen.invoice(p);
    }
    gen.invoice(plan(ref::M_ElevenItems, 1011, 1, 'A', person, 11));
    {
        Plan p = plan(ref::N_TwelveItems, 1012, 1, 'A', local1, 12);
        p.promoTenths = 50;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::O_FortyItems, 1013, 1, 'A', local1, 40);
        p.freightCents = 12000;
        gen.invoice(p);
    }
    gen.invoice(plan(ref::P_TwentyItems, 1014, 1, 'A', person, 20));
    {
        Plan p = plan(ref::Q_ZeroQuantity, 1015, 1, 'A', local1, 4);
        // Entry 0 is sold by KG, which `zeroQuantityFirst` requires.
        p.firstProduct = 0;
        p.zeroQuantityFirst = true;
        p.promoTenths = 50;
        p.bodyObservation = QString::fromLatin1(kBodyObservations[1]);
        gen.invoice(p);
    }
    {
        // A customer registered without a state: created last so the
        // invoices above keep their draws.
        const Place nowhere{"Campo Grande", "", "79002"};
        // The empty state is stored as NULL and counts as interstate. This customer gets code 9.
        Plan p = plan(ref::R_NoState, 1016, 1, 'A', gen.addCustomer('J', nowhere, false, false), 3);
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::S_BelowPriceList, 1017, 1, 'A', local1, 14);
        p.belowPriceList = true;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::T_BoxesFreight, 1018, 1, 'A', local1, 3);
        p.firstProduct = 13; // ground beef, billed in boxes
        p.freightCents = 15000;
        gen.invoice(p);
    }
    {
        Plan p = plan(ref::U_NoFreight, 1019, 1, 'A', local1, 3);
        p.firstProduct = 13;
        gen.invoice(p);
    }

    // The rest grows with the scale.
    const int scale = std::max(1, options.scale);
    // A reference, not a copy: the draws below and those made inside `gen` advance the same
    // stream.
    SampleRandom& rnd = gen.rnd();
    std::vector<int> companies;
    for (int i = 0; i < 30 * scale; ++i) {
        // Out of twenty, thirteen are companies, five persons and two foreign.
        const int r = rnd.between(0, 19);
        const char kind = r < 13 ? 'J' : r < 18 ? 'F' : 'E';
        const Place& place = kPlaces[rnd.between(0, int(std::size(kPlaces)) - 1)];
        const bool am = QLatin1String(place.uf) == QLatin1String("AM");
        const int count = gen.customerCount();
        // About one company in ten is linked to the code of a customer that already exists; the
        // others get NULL.
        const QVariant entity = kind == 'J' && count > 8 && rnd.between(0, 9) == 0 ? QVariant(rnd.between(1, count))
                                                                                    : QVariant();
        // A registration goes only to companies in Manaus, about half of them valid. The second
        // draw is made for Manaus alone, because && stops at a false left side.
        gen.addCustomer(kind, place, am && kind == 'J', am && rnd.between(0, 1) == 0, entity);
    }
    // Last number used per company, indexed by company code, so entry 0 is idle. The first new
    // invoice of company 1 is 1101, clear of the reference numbers, which end at 1019.
    int numbers[5] = {0, 1100, 2100, 3100, 4100};
    // The reference invoices count toward this total: at scale 1 the loop runs from 22 to 40 and
    // adds 19.
    const qint64 total = 40LL * scale;
    for (qint64 seq = gen.nextSeq(); seq <= total; ++seq) {
        const int r = rnd.between(0, 9);
        // Half the invoices go to company 1, a fifth each to companies 2 and 3, and a tenth to
        // company 4.
        const int company = r < 5 ? 1 : r < 7 ? 2 : r < 9 ? 3 : 4;
        const int o = rnd.between(0, 9);
        Plan p = plan(seq, ++numbers[company], company, o < 7 ? 'A' : o < 9 ? 'M' : 'S',
                      rnd.between(1, gen.customerCount()), rnd.between(0, 4) == 0 ? rnd.between(14, 30) : rnd.between(1, 13));
        // Issue dates range from 2 November to 16 December 2026 and do not follow the sequence,
        // unlike in the reference set.
        p.day = rnd.between(0, 44);
        p.services = p.origin == 'M' ? rnd.between(0, 2) : 0;
        // One invoice in four, with 0.5% to 6.0%.
        p.promoTenths = rnd.between(0, 3) == 0 ? rnd.between(5, 60) : 0;
        p.grantedTenths = rnd.between(0, 5) == 0 ? rnd.between(5, 30) : 0;
        p.cif = rnd.between(0, 2) > 0;
        // Freight is given to CIF invoices alone, to about half of them, from 50.00 to 600.00.
        p.freightCents = p.cif && rnd.between(0, 1) == 0 ? rnd.between(5000, 60000) : 0;
        p.expensesCents = rnd.between(0, 5) == 0 ? 1500 : 0;
        // NULL and empty text are separate entries, so both appear in the data.
        const QVariant kinds[] = {QStringLiteral("CAIXAS"), QStringLiteral("VOLUMES"), QStringLiteral("CAIXAS"),
                                  QVariant(QMetaType(QMetaType::QString)), QStringLiteral("")};
        p.volumeKind = kinds[rnd.between(0, 4)];
        p.substitution = rnd.between(0, 6) == 0;
        p.ipi = company == 3;
        p.twoNatures = rnd.between(0, 5) == 0;
        p.serosa = rnd.between(0, 4) == 0;
        // Set on serosa invoices only; those without freight carry the flag with no effect on the
        // figures.
        p.icmsOnFreight = p.serosa && rnd.between(0, 1) == 0;
        p.destacaIcms = rnd.between(0, 9) > 0;
        const int ob = rnd.between(0, 5);
        // The draw reaches past the array on purpose of leaving some invoices without a text: 4
        // and 5 match no entry, so a third stay NULL. The test also guards the index.
        if (ob < int(std::size(kBodyObservations)))
            p.bodyObservation = QString::fromLatin1(kBodyObservations[ob]);
        const int io = rnd.between(0, 4);
        // Values 3 and 4 leave the observation NULL, two invoices in five.
        if (io < int(std::size(kInvoiceObservations)))
            p.observation = QString::fromLatin1(kInvoiceObservations[io]);
        p.agent = rnd.between(1, int(std::size(kAgents)));
        p.distribute = rnd.between(0, 4) == 0 ? QStringLiteral("C") : QStringLiteral("N");
        p.itemDiscountEvery = rnd.between(0, 3) == 0 ? 3 : 0;
        gen.invoice(p);
    }
}

} // namespace talmo::hostdb
