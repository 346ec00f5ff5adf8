# Build speed on small machines: precompiled headers for Qt, the standard
# library and the tests, the lld linker when the compiler can use it, and on
# request a compiler cache.

# Off by default: a miss hashes the whole precompiled header, so on a fresh
# machine the cache makes the build slower; it pays when one machine builds
# the same units again (branches, work trees, the sanitizer build's re-runs).
option(TALMO_CCACHE "Compile through ccache" OFF)
find_program(TALMO_CCACHE_PROGRAM ccache)
if(TALMO_CCACHE AND TALMO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Without this sloppiness the cache refuses every compilation that uses a
  # precompiled header.
  set(talmo_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${TALMO_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${talmo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${talmo_launcher})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TALMO_HAVE_LLD)
if(TALMO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

option(TALMO_PCH "Precompile the Qt and standard headers most units include" ON)
set(TALMO_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QObject>
  <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QVariant>
  <QColor> <QFont> <QImage> <QKeyEvent> <QPainter>
  <QAction> <QApplication> <QComboBox> <QDialog> <QFrame> <QHeaderView> <QLabel>
  <QLineEdit> <QMenu> <QMessageBox> <QPushButton> <QTableView> <QWidget>
  <QSqlDatabase> <QSqlError> <QSqlQuery>)

# Gives a target its own precompiled header; extra headers may follow.
function(talmo_precompile target)
  if(TALMO_PCH)
    target_precompile_headers(${target} PRIVATE ${TALMO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Lets a target use another's precompiled header (same flags, one compilation).
function(talmo_reuse_precompiled target from)
  if(TALMO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
