#pragma once

#include <memory>

class QObject;

namespace talmo::printing {

class InvoiceLayout;

// The customer layouts a mirror invoice can be printed in.
enum class MirrorLayout { Varinto, Korbalen, Tesma, Vantorelia, Quemira };

std::unique_ptr<InvoiceLayout> makeLayout(MirrorLayout layout);

// Prints the selected invoices of the host's window in a layout; the window
// is read through the host's variable at each use.
void printMirrorInvoices(MirrorLayout layout, QObject* const* hostWindow);

} // namespace talmo::printing
