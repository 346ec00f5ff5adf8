#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ScreenPreview;
}

namespace talmo::report {

class PageViewer;
class Report;

/// The preview a report opens on its own when its device is the screen and no
/// page viewer was given to it: shows the pages, lets the user page, zoom and print.
class ScreenPreview : public QDialog {
    Q_OBJECT
public:
    ScreenPreview(Report* report, QWidget* parent = nullptr);
    ~ScreenPreview() override;

    PageViewer* viewer() const;

private:
    void zoomChanged(int index);
    std::unique_ptr<Ui::ScreenPreview> m_ui;
    Report* m_report;
};

} // namespace talmo::report
