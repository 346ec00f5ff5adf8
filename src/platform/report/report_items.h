#pragma once

#include "platform/report/document.h"

#include <QDateTime>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <functional>

namespace talmo::report {

class Band;
class DataPipeline;
class Group;
class Report;

/// A component placed in a band; geometry in millimetres from the band's top
/// left. The objectName is the component's name.
class ReportItem : public QObject {
    Q_OBJECT
public:
    enum Kind { TextKind, LineKind, ShapeKind, ImageKind, SubReportKind };

    ReportItem(Kind kind, Band* band);
    Kind kind() const { return m_kind; }
    Band* band() const;

    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    Kind m_kind;
    QRectF m_geometry;
    bool m_visible = true;
};

/// Base of everything that prints a text: style, horizontal alignment, and
/// stretch (the text wraps in its width and grows downwards, line by line,
/// pushing down what lies below it in the band).
class TextItem : public ReportItem {
    Q_OBJECT
public:
    explicit TextItem(Band* band) : ReportItem(TextKind, band) {}

    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style) { m_style = style; }
    /// Shorthand for the usual changes of the style.
    void setFont(double pointSize, bool bold = false, bool italic = false);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment horizontal) { m_alignment = horizontal & Qt::AlignHorizontal_Mask; }
    bool stretches() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }
    /// A text wider than its box is cut at the box (a column of a table)
    /// instead of running on over the next item.
    bool clipped() const { return m_clipped; }
    void setClipped(bool clipped) { m_clipped = clipped; }

    /// The text for the row that is printing.
    virtual QString text() const = 0;

private:
    TextStyle m_style;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_stretch = false;
    bool m_clipped = false;
};

/// A fixed text; a stretching label is a memo.
class Label : public TextItem {
    Q_OBJECT
public:
    using TextItem::TextItem;
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString text() const override { return m_caption; }

private:
    QString m_caption;
};

/// A field of the current row, shown with a display format: a picture mask
/// for numbers, a date pattern for dates (the project's formatter); without
/// one, the field's own text. Repeated values can be suppressed: a value equal
/// to the one above it in the same group is left blank, except on the first
/// detail line of a page.
class DBText : public TextItem {
    Q_OBJECT
public:
    explicit DBText(Band* band);
    DataPipeline* dataPipeline() const;
    void setDataPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; }
    QString dataField() const { return m_field; }
    void setDataField(const QString& field) { m_field = field; }
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format) { m_format = format; }
    bool suppressRepeatedValues() const { return m_suppress; }
    /// `within`: the group whose start shows the value again; null for the whole report.
    void setSuppressRepeatedValues(bool on, Group* within = nullptr);
    Group* suppressGroup() const { return m_suppressGroup; }
    QString text() const override;

private:
    friend class Generator;
    QPointer<DataPipeline> m_pipeline;
    QString m_field;
    QString m_format;
    bool m_suppress = false;
    QPointer<Group> m_suppressGroup;
    mutable int m_position = -1;
    // Run state.
    QString m_lastText;
    quint64 m_lastInstance = 0;
};

/// A total over the rows of its report: the sum of a field or the count of
/// rows, set back to zero when its reset group starts (null: once per run).
class DBCalc : public TextItem {
    Q_OBJECT
public:
    enum CalcType { Sum, Count };
    explicit DBCalc(Band* band) : TextItem(band) { setAlignment(Qt::AlignRight); }
    CalcType calcType() const { return m_type; }
    void setCalcType(CalcType type) { m_type = type; }
    QString dataField() const { return m_field; }
    void setDataField(const QString& field) { m_field = field; }
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format) { m_format = format; }
    Group* resetGroup() const { return m_resetGroup; }
    void setResetGroup(Group* group) { m_resetGroup = group; }
    double value() const { return m_value; }
    QString text() const override;

private:
    friend class Generator;
    CalcType m_type = Sum;
    QString m_field;
    QString m_format;
    QPointer<Group> m_resetGroup;
    double m_value = 0;
    mutable int m_position = -1;
};

/// A value the code sets (in a band event, or in its calculation handler run
/// just before it prints), shown with a display format: a picture mask for
/// numbers, a date pattern for dates; text as it is.
class Variable : public TextItem {
    Q_OBJECT
public:
    using TextItem::TextItem;
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format) { m_format = format; }
    /// Called each time the variable prints; may change the value.
    void setOnCalc(std::function<void(QVariant& value)> handler) { m_onCalc = std::move(handler); }
    QString text() const override;

private:
    friend class Generator;
    QVariant m_value;
    QString m_format;
    std::function<void(QVariant&)> m_onCalc;
};

/// Page number, page count, "page X of Y", and the date and time the run
/// started (one instant for every page). The display format of page values is
/// a text where %1 is the page number and %2 the page count; of date values, a
/// date pattern.
class SystemVariable : public TextItem {
    Q_OBJECT
public:
    enum VarType { PageNo, PageCount, PageNoDesc, PrintDate, PrintTime, PrintDateTime };
    SystemVariable(Band* band, VarType type) : TextItem(band), m_type(type) {}
    VarType varType() const { return m_type; }
    void setVarType(VarType type) { m_type = type; }
    /// Empty: "%1", "%2", "Página %1 de %2", "dd/mm/yyyy", "hh:nn", "dd/mm/yyyy hh:nn".
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format) { m_format = format; }
    QString text() const override;
    bool isPageValue() const { return m_type == PageNo || m_type == PageCount || m_type == PageNoDesc; }

private:
    friend class Generator;
    VarType m_type;
    QString m_format;
    QDateTime m_printTime; // run state
};

/// A straight line between two points of the band, in millimetres.
class Line : public ReportItem {
    Q_OBJECT
public:
    explicit Line(Band* band) : ReportItem(LineKind, band) {}
    QLineF line() const;
    void setLine(const QLineF& mm);
    const PenStyle& pen() const { return m_pen; }
    void setPen(const PenStyle& pen) { m_pen = pen; }

private:
    bool m_flipped = false;
    PenStyle m_pen;
};

/// A box: outline and optional fill.
class Shape : public ReportItem {
    Q_OBJECT
public:
    explicit Shape(Band* band) : ReportItem(ShapeKind, band) {}
    const PenStyle& pen() const { return m_pen; }
    void setPen(const PenStyle& pen) { m_pen = pen; }

private:
    PenStyle m_pen;
};

/// A picture stretched to fill its box (or fitted inside it, keeping its
/// proportions). A null picture prints nothing.
class Image : public ReportItem {
    Q_OBJECT
public:
    explicit Image(Band* band) : ReportItem(ImageKind, band) {}
    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture) { m_picture = picture; }
    bool keepsAspectRatio() const { return m_keepAspect; }
    void setKeepAspectRatio(bool keep) { m_keepAspect = keep; }

private:
    QImage m_picture;
    bool m_keepAspect = false;
};

/// A report of its own printed inside a band, over its own data: its title,
/// groups, detail and summary stack up from the item's top, the band growing
/// (or shrinking) to hold them and the items below moving with it. A sub-report
/// whose data has no row prints nothing and runs no band event. Its page header
/// and footer are never printed.
class SubReport : public ReportItem {
    Q_OBJECT
public:
    explicit SubReport(Band* band);
    Report* report() const { return m_report; }

private:
    Report* m_report; // child QObject
};

} // namespace talmo::report
