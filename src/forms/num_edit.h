#pragma once

#include "forms/num_edit_state.h"
#include "platform/app/notify_event.h"

#include <QLineEdit>
#include <functional>

// A single-line edit for numbers. While it has the focus it shows the plain
// number (fixed decimals, no grouping) for editing and filters what is typed;
// without the focus it shows the value formatted. Leaving it with the value
// outside [MinValue, MaxValue] (both 0: no range) is refused. The text is the
// only store of the value.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Value READ value WRITE setValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Horizontal placement of the text, edited and formatted alike; right by default.
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return FDecimals; }
    void setDecimals(int decimals); // 0 to 255; rounds the text to the new places
    bool showSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool on);
    double minValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    double maxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }
    double value() const;
    void setValue(double v);

    // The text painted while the control does not have the focus.
    QString formattedText() const;
    bool inRange() const;

    // Handlers a window binds, each called inside the exception guard.
    talmo::app::NotifyEvent OnEnter;
    talmo::app::NotifyEvent OnExit;
    talmo::app::NotifyEvent OnOutOfRange;
    std::function<void(QObject* Sender, QChar& Key)> OnKeyPress; // may change or drop (null) the key

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Every way text comes in from outside (keys, the menu, the middle
    // button, a drop) takes it whole when the edit then holds a number of its
    // kind, and otherwise beeps and changes nothing, as a refused key does.
    void insertChecked(const QString& clip, const talmo::forms::NumEditState& at);
    talmo::forms::NumEditState state() const;
    void apply(const talmo::forms::NumEditState& s);
    void selectAllWhenFocused();
    bool fits(const QString& text) const;

    int FDecimals = 2;
    bool FShowSeparator = true;
    double FMinValue = 0;
    double FMaxValue = 0;
    bool m_takingFocusBack = false;
    bool m_clickFocused = false;
};
