#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <random>

namespace talmo::hostdb {

struct SampleOptions {
    quint32 seed = 20261215;
    int scale = 1;           // multiplies the volume of every generated table
    QString user = QStringLiteral("FATURAMENTO");
    QString rolePassword = QStringLiteral("talmo");
};

// Fills an empty host database with deterministic, realistic data: the same
// seed and scale always give the same rows.
void generateSample(const QSqlDatabase& db, const SampleOptions& options);

// Deterministic pieces of Brazilian data, shared by every generator.
class SampleRandom {
public:
    explicit SampleRandom(quint32 seed) : m_engine(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    double money(double low, double high);
    template <class List>
    const auto& pick(const List& list) { return list[between(0, int(list.size()) - 1)]; }
    QString digits(int count);
    QString cnpj();
    QString cpf();
    QString personName();
    QString companyName();
    struct City {
        QString name;
        QString uf;
        QString cep;
    };
    City city();
    QString street();
    QString district();
    QString phone(const QString& uf);

private:
    std::mt19937 m_engine;
};

} // namespace talmo::hostdb
