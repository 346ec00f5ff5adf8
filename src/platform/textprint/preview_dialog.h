#pragma once

#include "platform/textprint/page_model.h"

#include <QDialog>

#include <memory>

namespace talmo::textprint {

namespace Ui {
class PreviewDialog;
}
class PageView;

/// Modal preview of a closed report: page navigation, zoom and printing
/// through the system print dialog.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(const std::vector<Page>& pages, const PageSetup& setup, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();
    void print();

    std::unique_ptr<Ui::PreviewDialog> m_ui;
    const std::vector<Page>& m_pages;
    PageSetup m_setup;
    PageView* m_view = nullptr;
    int m_current = 0;
    bool m_fitWidth = true;
};

} // namespace talmo::textprint
