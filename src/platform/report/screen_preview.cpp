/*
 * Wires a dialog's buttons, zoom box and status label to a page viewer, then attaches the report
 * to that viewer. The viewer does the paging, zooming and printing, and reports back through
 * statusChanged. The report is borrowed and has to stay alive until the destructor has detached
 * it.
 */
#include "platform/report/screen_preview.h"

#include "platform/app/exception_guard.h"
#include "platform/report/report.h"
#include "ui_screen_preview.h"


namespace talmo::report {

ScreenPreview::ScreenPreview(Report* report, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ScreenPreview>()), m_report(report)
{
    m_ui->setupUi(this);
    if (!report->title().isEmpty())
        setWindowTitle(report->title());
    PageViewer* viewer = m_ui->Viewer;
    connect(m_ui->B_Primeira, &QToolButton::clicked, viewer, &PageViewer::firstPage);
    connect(m_ui->B_Anterior, &QToolButton::clicked, viewer, &PageViewer::priorPage);
    connect(m_ui->B_Proxima, &QToolButton::clicked, viewer, &PageViewer::nextPage);
    connect(m_ui->B_Ultima, &QToolButton::clicked, viewer, &PageViewer::lastPage);
    connect(m_ui->B_Imprime, &QPushButton::clicked, this, [this, viewer] { app::guarded(this, [viewer] { viewer->print(); }); });
    connect(m_ui->B_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->CB_Zoom, &QComboBox::currentIndexChanged, this, &ScreenPreview::zoomChanged);
    connect(viewer, &PageViewer::statusChanged, this, [this, viewer] { m_ui->L_Status->setText(viewer->statusText()); });
    // Attached last, so that a statusChanged emitted from here on already reaches the label.
    viewer->setReport(report);
}

// The viewer still exists in this body, because child widgets are deleted later, by the base class
// destructor.
ScreenPreview::~ScreenPreview()
{
    // The report outlives the preview: it must not keep pointing here.
    m_ui->Viewer->setReport(nullptr);
}

PageViewer* ScreenPreview::viewer() const
{
    return m_ui->Viewer;
}

void ScreenPreview::zoomChanged(int index)
{
    PageViewer* viewer = m_ui->Viewer;
    // The first two entries of the combo box must stay the fitting modes, since they are
    // recognised by index.
    switch (index) {
    case 0:
        viewer->setZoomSetting(PageViewer::zsPageWidth);
        break;
    case 1:
        viewer->setZoomSetting(PageViewer::zsWholePage);
        break;
    default:
        // The last character is cut off before the conversion, so "75%" becomes 75.
        viewer->setZoomPercentage(m_ui->CB_Zoom->currentText().chopped(1).toInt());
        break;
    }
}

} // namespace talmo::report
