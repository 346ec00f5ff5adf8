#pragma once

#include "platform/textprint/page_model.h"

#include <QByteArray>

namespace talmo::textprint {

/// Encodes text in code page 850; characters it lacks become '?'.
QByteArray toCp850(const QString& text);

/// The ESC/P byte stream of a print job.
///
/// Job: ESC @ (reset), ESC ( t 3 0 1 3 0 (table 1 := PC850), ESC t 1 (select
/// table 1), ESC 2 (1/6") or ESC 0 (1/8"), ESC C n (page length in lines; for
/// more than 127 lines ESC C 0 n in whole inches).
/// Page: every line from 1 to the last used one, ending in CR LF; then FF.
/// Placement, in column order: ESC $ nL nH (absolute position, 1/60 inch),
/// pitch (10 cpi ESC P DC2, 12 cpi ESC M DC2, 17 cpi ESC P SI, 20 cpi ESC M SI,
/// 5 cpi ESC P DC2 widened), ESC W 1 or ESC W 0, then the printable text.
/// The full state goes out with every placement, so nothing depends on what a
/// previous text left selected.
QByteArray escpBytes(const std::vector<Page>& pages, const PageSetup& setup);

} // namespace talmo::textprint
