/*
 * Fills a host database with made-up but plausible Brazilian companies, staff and settings, drawn
 * from fixed word lists and one seeded random engine. generateSample makes the schema first, then
 * inserts the configuration, companies and staff, and last hands over to the invoice and
 * commission generators. SampleRandom's helpers all advance the same engine, so the order and
 * number of draws are part of the result: one extra draw changes the random values that follow it.
 */
#include "hostdb/sample.h"

#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"
#include "platform/format/tax_number.h"

#include <QBuffer>
#include <QMap>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace talmo::hostdb {

namespace {

// The size of a list sets the range of the draw in pick, so adding or removing an entry changes
// the rows an existing seed gives.
const QStringList kFirstNames = {"João", "Maria", "José", "Ana", "Antônio", "Francisca", "Carlos", "Adriana",
                                 "Paulo", "Juliana", "Lucas", "Márcia", "Luiz", "Fernanda", "Marcos", "Patrícia",
                                 "Gabriel", "Aline", "Rafael", "Sandra", "Sérgio", "Camila", "Vinícius", "Letícia"};
const QStringList kLastNames = {"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira",
                                "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho", "Araújo", "Melo",
                                "Barbosa", "Rocha", "Dias", "Nascimento", "Conceição", "Gonçalves", "Bezerra"};
const QStringList kBusinessWords = {"Frigorífico", "Supermercado", "Açougue", "Mercearia", "Distribuidora",
                                    "Comercial", "Atacadão", "Casa de Carnes", "Empório", "Restaurante",
                                    "Churrascaria", "Padaria"};
const QStringList kBusinessNames = {"Boa Vista", "São Jorge", "Santa Luzia", "Pantanal", "Cerrado", "Bom Preço",
                                    "Três Irmãos", "Estrela", "Paraná", "Nossa Senhora Aparecida", "Planalto",
                                    "Vale Verde", "Central", "Guaporé", "Araguaia", "Ipê Amarelo"};
const QStringList kSuffixes = {"Ltda", "Ltda ME", "S/A", "EIRELI", "Ltda EPP"};

struct CityRow {
    const char* name;
    const char* uf;
    // First five digits only; city() adds the hyphen and the last three.
    const char* cep;
};
const CityRow kCities[] = {
    {"Campo Grande", "MS", "79002"}, {"Dourados", "MS", "79800"},     {"Três Lagoas", "MS", "79600"},
    {"Cuiabá", "MT", "78005"},       {"Rondonópolis", "MT", "78700"}, {"Goiânia", "GO", "74003"},
    {"Anápolis", "GO", "75020"},     {"São Paulo", "SP", "01310"},    {"Presidente Prudente", "SP", "19010"},
    {"Ribeirão Preto", "SP", "14015"}, {"Londrina", "PR", "86010"},   {"Maringá", "PR", "87013"},
    {"Curitiba", "PR", "80010"},     {"Belo Horizonte", "MG", "30130"}, {"Uberlândia", "MG", "38400"},
    {"Porto Velho", "RO", "76801"},  {"Manaus", "AM", "69005"},       {"Rio de Janeiro", "RJ", "20040"},
};
const QStringList kStreets = {"Rua Sete de Setembro", "Avenida Afonso Pena", "Rua 14 de Julho", "Avenida Brasil",
                              "Rua Dom Pedro II", "Avenida Mato Grosso", "Rua Barão do Rio Branco",
                              "Rodovia BR-163", "Avenida Presidente Vargas", "Rua Marechal Rondon",
                              "Avenida Getúlio Vargas", "Rua São João"};
const QStringList kDistricts = {"Centro", "Vila Nova", "Jardim América", "Distrito Industrial", "São Francisco",
                                "Jardim dos Estados", "Vila Planalto", "Monte Castelo", "Bairro Amambaí"};
// One code per state, whatever the city: Curitiba gets 43 just as Londrina does. A state added to
// kCities needs an entry here, or phone() gives it 67.
const QMap<QString, QString> kAreaCodes = {{"MS", "67"}, {"MT", "65"}, {"GO", "62"}, {"SP", "11"}, {"PR", "43"},
                                           {"MG", "31"}, {"RO", "69"}, {"AM", "92"}, {"RJ", "21"}};

// Returns the bytes of a 160 by 60 BMP file with the text centred in white. Drawing text needs a
// running QGuiApplication, because Qt's fonts depend on it.
QByteArray logoBitmap(const QString& text)
{
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(QColor(0, 51, 102));
    {
        // The inner block ends the painter before the image is saved, so that drawing is finished
        // by then.
        QPainter p(&image);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(22);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, text);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// Rounds the draw to whole cents: 12.3456 becomes 1234.56, then 1235, then 12.35. The draw stays
// below high, but rounding can reach it: 9.996 with a high of 10 gives 10.
double SampleRandom::money(double low, double high)
{
    const double v = std::uniform_real_distribution<double>(low, high)(m_engine);
    return std::round(v * 100.0) / 100.0;
}

// Text rather than a number, because leading zeros must survive. A count of zero or less gives an
// empty string and draws nothing.
QString SampleRandom::digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + between(0, 9));
    return s;
}

QString SampleRandom::cnpj()
{
    // The check digits are computed over all twelve digits, the eight random ones and the fixed
    // 0001, so the base must be complete first.
    const QString base = digits(8) + QStringLiteral("0001");
    return base + format::cnpjCheckDigits(base);
}

QString SampleRandom::cpf()
{
    const QString base = digits(9);
    return base + format::cpfCheckDigits(base);
}

// The two surnames are drawn independently and can be the same.
QString SampleRandom::personName()
{
    return pick(kFirstNames) + u' ' + pick(kLastNames) + u' ' + pick(kLastNames);
}

QString SampleRandom::companyName()
{
    return pick(kBusinessWords) + u' ' + pick(kBusinessNames) + u' ' + pick(kSuffixes);
}

SampleRandom::City SampleRandom::city()
{
    // between includes both ends, hence the minus one: 18 rows give indexes 0 to 17.
    const CityRow& c = kCities[between(0, int(std::size(kCities)) - 1)];
    return {QString::fromUtf8(c.name), QString::fromLatin1(c.uf), QString::fromLatin1(c.cep) + u'-' + digits(3)};
}

QString SampleRandom::street()
{
    return pick(kStreets) + QStringLiteral(", ") + QString::number(between(10, 4999));
}

QString SampleRandom::district()
{
    return pick(kDistricts);
}

// For MS with the draws 123 and 4567 the result is "(67) 3123-4567".
QString SampleRandom::phone(const QString& uf)
{
    return QStringLiteral("(%1) 3%2-%3").arg(kAreaCodes.value(uf, QStringLiteral("67")), digits(3), digits(4));
}

// Expects tables without rows: company and staff codes start at 1 on every run, and on SQLite a
// second run fails on the primary key of role_senha. A failed statement throws out of here, and no
// transaction is opened around these inserts.
void generateSample(const QSqlDatabase& db, const SampleOptions& options)
{
    SampleRandom rnd(options.seed);
    createSchema(db);
    // The same upper-case name goes into the company permissions and the first employee's login,
    // so the two match.
    const QString user = options.user.toUpper();

    exec(db, QStringLiteral("INSERT INTO talmo.config_talmo (calculo_faturamento, tabela_pauta, nome_sistema, versao) "
                            "VALUES (?, ?, ?, ?)"),
         {QStringLiteral("METODO_C"), 1, QStringLiteral("Talmo ERP"), QStringLiteral("2026.12")});
    exec(db, QStringLiteral("INSERT INTO talmo.role_senha (role, senha) VALUES (?, ?)"),
         {QStringLiteral("TALMO_USER"), options.rolePassword});

    // The group's own companies: a meat packer, a distributor and a processing plant.
    struct Company {
        const char* name;
        const char* fantasy;
        const char* branch;
        // False stores a null of byte-array type in logotipo instead of an image.
        bool logo;
    };
    const Company companies[] = {
        {"Varinto Indústria de Alimentos Ltda", "Varinto", "FRIGORIFICO", true},
        {"Varinto Distribuidora de Carnes Ltda", "Varinto Distribuição", "SOAP", false},
        {"Frigorífico Pantanal Sul S/A", "Pantanal Sul", "FRIGORIFICO", true},
        {"Ação Comércio de Alimentos Ltda", "Ação Alimentos", "COMERCIO", false},
    };
    int code = 0;
    for (const Company& c : companies) {
        ++code;
        // Drawn once per company so that postal code, city, state and the phone's area code agree.
        const auto city = rnd.city();
        // A braced list is evaluated from left to right, so the random values are drawn in column
        // order; moving a column changes the data.
        exec(db,
             QStringLiteral("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, "
                            "inscricao_estadual, endereco, numero, bairro, cep, cidade, uf, telefone, logotipo, "
                            "ramo_atividade) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {code, QString::fromUtf8(c.name), QString::fromUtf8(c.fantasy), rnd.cnpj(), rnd.digits(9),
              rnd.pick(kStreets), QString::number(rnd.between(10, 3000)), rnd.district(), city.cep, city.name, city.uf,
              rnd.phone(city.uf), c.logo ? QVariant(logoBitmap(QString::fromUtf8(c.fantasy))) : QVariant(QMetaType(QMetaType::QByteArray)),
              QString::fromLatin1(c.branch)});
        // Company 4 gets no permission row, and the staff below are likewise spread over companies
        // 1 to 3 only.
        if (code <= 3)
            exec(db, QStringLiteral("INSERT INTO talmo.empresas_permitidas (codigo_empresa, username) VALUES (?, ?)"),
                 {code, user});
    }

    // Staff: billing clerks with database logins, drivers and sales staff without.
    const int staff = 20 * std::max(1, options.scale);
    // A scale of 3 gives 60 employees; zero or a negative scale still gives 20.
    for (int i = 1; i <= staff; ++i) {
        // Employee 1 gets the configured user, 2 to 5 get USUARIO2 to USUARIO5, and the rest a
        // null login.
        const QVariant login = i == 1 ? QVariant(user) : i <= 5 ? QVariant(QStringLiteral("USUARIO%1").arg(i)) : QVariant();
        exec(db,
             QStringLiteral("INSERT INTO talmo_rh.funcionario (codigo_funcionario, nome, cpf, username, codigo_empresa) "
                            "VALUES (?,?,?,?,?)"),
             {i, rnd.personName(), rnd.cpf(), login, rnd.between(1, 3)});
    }

    // The values stand in the text itself, so exec runs it directly without preparing it.
    exec(db, QStringLiteral("INSERT INTO talmo_ven.premio_sobre_preco (id_tipo_comissao, sequencial_item_tabela, "
                            "codigo_condicao_pagamento, percentual) VALUES (1, NULL, NULL, 0.5), (3, NULL, NULL, 1.0)"));

    // These run once the companies and staff are in place. They receive the options and not rnd,
    // so they do not continue this engine's sequence.
    generateInvoiceSample(db, options);
    generateCommissionSample(db, options);
}

} // namespace talmo::hostdb
