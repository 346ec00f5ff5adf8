#pragma once

class QObject;

namespace talmo::report {
class Report;
}

namespace talmo::reports {

// The printable page that documents the commission file: what the file is,
// and its twenty fields with their position, kind and meaning. It has no
// data: it prints once, A4 portrait. The page header shows the company's
// logo when it has one.
talmo::report::Report* createCommissionLayoutPage(QObject* parent);

} // namespace talmo::reports
