// A second real process for the single-instance tests.
//   instance_probe hold  KEY : takes the marker, listens, prints "others=N" and "ready",
//                              answers requests to come to the front; runs until killed
//   instance_probe check KEY : prints "others=N" and "front=N" and ends
#include "platform/singleinstance.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString mode = argv[1];
    vcl::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    bool others = instance.othersRunning();
    std::printf("others=%d\n", others ? 1 : 0);
    if (mode == "check") {
        std::printf("front=%d\n", others && instance.bringOtherToFront() ? 1 : 0);
        return 0;
    }
    QWidget window;
    window.setWindowTitle(argv[2]);
    window.show();
    instance.listen(&window);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
