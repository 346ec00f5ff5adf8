#pragma once

#include <QIcon>

class QWidget;

namespace talmo::forms {

enum class Glyph { Sair, Visualiza, Imprime, Exportar, Envia, Localiza, Detalhe, Grafico, Layout, Salvar, Pasta };

// A toolbar glyph in two states: in colour, and in greys for a disabled button.
QIcon toolbarGlyph(Glyph glyph);

// Gives each known button of a toolbar (found by name) its glyph.
void drawToolBarGlyphs(QWidget* toolBar);

} // namespace talmo::forms
