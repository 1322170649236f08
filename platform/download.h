#pragma once
// Downloads over HTTPS with libcurl. A file is fetched into a temporary file
// beside its target, checked (status 200, the announced size, an optional
// SHA-256 checksum) and only then renamed into place: a failed or short
// download never replaces the file that was there. Plain HTTP is accepted only
// for a loopback address (local test servers).

#include <QString>
#include <QtGlobal>

namespace vcl {

// May this address be fetched? https to any host, http only to 127.0.0.0/8,
// ::1 or "localhost"; every other scheme is refused. `grund` receives why not.
bool DownloadErlaubt(const QString& url, QString* grund = nullptr);

// Largest file a download takes unless the caller names a smaller limit.
inline constexpr qint64 kDownloadGrenzeBytes = qint64(256) << 20;

// Fetches `url` into `zielDatei`. `sha256`, when not empty, is the expected
// checksum in hex (case ignored). A body longer than `grenzeBytes` is broken
// off (announced or not). False and the reason in `fehler` on any failure;
// the target is then untouched and nothing partial is left.
bool DateiHerunterladen(const QString& url, const QString& zielDatei, QString* fehler,
                        const QString& sha256 = QString(), long zeitlimitSekunden = 120,
                        qint64 grenzeBytes = kDownloadGrenzeBytes);

// SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read.
QString DateiPruefsumme(const QString& datei);

}  // namespace vcl
