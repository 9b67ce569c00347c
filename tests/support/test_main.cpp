#include "support/TestDatabase.h"

#include <QApplication>
#include <gmock/gmock.h>

// Every test program owns a GUI application (offscreen in CTest) so that widgets and the SQL
// driver are available.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    tmtest::closeConnections();
    return result;
}
