#include "platform/sound/soundeffekt.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace vcl {

void SoundAbspielen(const QString& waveFile) {
    // one effect for the run, owned by the application
    static QSoundEffect* effekt = nullptr;
    if (!effekt) effekt = new QSoundEffect(QCoreApplication::instance());
    if (effekt->isPlaying()) return;
    const QUrl quelle = QUrl::fromLocalFile(waveFile);
    if (effekt->source() != quelle) effekt->setSource(quelle);
    effekt->play();
}

}  // namespace vcl
