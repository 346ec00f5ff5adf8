/*
 * Keeps a user's last commission window choices in a QSettings group of his own. save and load
 * share the group name, the keys and the date format, so a change to one needs the same change in
 * the other. load gives back a full set or nothing: a failed check discards the values already
 * read.
 */
#include "reports/commission/commission_choices.h"

#include <QScopeGuard>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace talmo::reports {

namespace {

// One group per user: a user name is a value, never a path into the store.
QString groupOf(const QString& user)
{
    // Trimming and upper case let " ana " and "ANA" share one group. Encoding turns a slash into
    // %2F, which keeps the name from opening a nested group.
    return QStringLiteral("ComissoesLiquidacao/") + QString::fromLatin1(QUrl::toPercentEncoding(user.trimmed().toUpper()));
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

std::optional<CommissionChoices> CommissionChoices::load(QSettings& store, const QString& user)
{
    store.beginGroup(groupOf(user));
    // Closes the group on the early returns too; otherwise the caller's store would stay inside
    // it.
    const auto end = qScopeGuard([&store] { store.endGroup(); });
    if (!store.contains(QStringLiteral("Empresa")))
        return std::nullopt;
    CommissionChoices c;
    bool ok = false;
    c.empresa = store.value(QStringLiteral("Empresa")).toLongLong(&ok);
    if (!ok || c.empresa < 0)
        return std::nullopt;
    c.dataIni = QDate::fromString(store.value(QStringLiteral("DataInicial")).toString(), kDateFormat);
    c.dataFim = QDate::fromString(store.value(QStringLiteral("DataFinal")).toString(), kDateFormat);
    if (!c.dataIni.isValid() || !c.dataFim.isValid())
        return std::nullopt;
    c.aliquota = store.value(QStringLiteral("Aliquota")).toDouble(&ok);
    if (!ok || !std::isfinite(c.aliquota) || c.aliquota < 0)
        return std::nullopt;
    c.opcaoImpressao = store.value(QStringLiteral("OpcaoImpressao")).toInt(&ok);
    if (!ok || (c.opcaoImpressao != 0 && c.opcaoImpressao != 1))
        return std::nullopt;
    c.agrupamento = store.value(QStringLiteral("Agrupamento")).toInt(&ok);
    if (!ok || (c.agrupamento != 0 && c.agrupamento != 1))
        return std::nullopt;
    c.quebrarPagina = store.value(QStringLiteral("QuebrarPagina")).toBool();
    return c;
}

bool CommissionChoices::save(QSettings& store, const QString& user) const
{
    store.beginGroup(groupOf(user));
    store.setValue(QStringLiteral("Empresa"), empresa);
    store.setValue(QStringLiteral("DataInicial"), dataIni.toString(kDateFormat));
    store.setValue(QStringLiteral("DataFinal"), dataFim.toString(kDateFormat));
    store.setValue(QStringLiteral("Aliquota"), aliquota);
    store.setValue(QStringLiteral("OpcaoImpressao"), opcaoImpressao);
    store.setValue(QStringLiteral("Agrupamento"), agrupamento);
    store.setValue(QStringLiteral("QuebrarPagina"), quebrarPagina);
    store.endGroup();
    // Writes the values out first, so that status also reports a failure to store them.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace talmo::reports
