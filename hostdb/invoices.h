#pragma once

#include <QSqlDatabase>

namespace talmo::hostdb {

struct SampleOptions;

// Outgoing invoices and what they refer to: customers, products, carriers,
// orders, loads, tax records, sales parameters and price lists.
void createInvoiceSchema(const QSqlDatabase& db);

// Fills the invoice tables after the companies and staff exist.
void generateInvoiceSample(const QSqlDatabase& db, const SampleOptions& options);

// Invoices of the sample with fixed keys and contents, whatever the seed and
// scale; what each one covers is described in invoice_sample.cpp.
namespace reference_invoice {
inline constexpr qint64 A_FiveItemsDiscount = 1;
inline constexpr qint64 B_ThirteenItemsDiscount = 2;
inline constexpr qint64 C_Ipi = 3;
inline constexpr qint64 D_BlankVolumeKind = 4;
inline constexpr qint64 E_TwoNatures = 5;
inline constexpr qint64 F_IntrastateFreightClause = 6;
inline constexpr qint64 G_SoapSubstitution = 7;
inline constexpr qint64 H_OrderAndLoad = 8;
inline constexpr qint64 I_Foreign = 9;
inline constexpr qint64 J_Suframa = 10;
inline constexpr qint64 K_FortyFiveItems = 11;
inline constexpr qint64 L_TenItems = 12;
inline constexpr qint64 M_ElevenItems = 13;
inline constexpr qint64 N_TwelveItems = 14;
inline constexpr qint64 O_FortyItems = 15;
inline constexpr qint64 P_TwentyItems = 16;
inline constexpr qint64 Q_ZeroQuantity = 17;
inline constexpr qint64 R_NoState = 18;
inline constexpr qint64 S_BelowPriceList = 19;
inline constexpr qint64 T_BoxesFreight = 20;
inline constexpr qint64 U_NoFreight = 21;
inline constexpr qint64 Count = 21;
} // namespace reference_invoice

} // namespace talmo::hostdb
