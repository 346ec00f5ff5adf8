#pragma once

#include <QStringList>
#include <QtGlobal>
#include <memory>

class QAbstractItemModel;
class QAbstractItemModelTester;

namespace talmo::test {

// Runs a model under QAbstractItemModelTester for the life of the object and
// collects what the tester finds wrong instead of ending the process.
class ModelCheck {
public:
    // The tester does not fetch by itself: it would do so while it checks a
    // reset and take its own fetch for a change nested in the reset.
    explicit ModelCheck(QAbstractItemModel* model);
    ~ModelCheck();
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    QStringList failures() const;

private:
    QtMessageHandler m_previous;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace talmo::test
