/*
 * Fetches one address into a file with a blocking libcurl transfer, and gives the data its final
 * name only after the checks have passed. DateiHerunterladen has DownloadErlaubt judge the
 * address, then lets libcurl call Schreiben, which shares the temporary file, the limit and the
 * byte count with it through Empfang. The order afterwards matters: limit, transfer error, HTTP
 * status, flush, size, checksum, close, rename. An early return leaves the temporary file to its
 * destructor, which removes it.
 */
#include "platform/download.h"

#include "platform/curl_fehler.h"

#include <curl/curl.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <mutex>

namespace vcl {

namespace {

// call_once lets threads that start their first download together wait for a single global
// initialisation.
void CurlStarten() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Empfang {
    QFile* datei;
    qint64 grenze;
    qint64 empfangen = 0;
    // Tells a stop at the limit from a failed disk write: libcurl reports both as the same write
    // error.
    bool zuGross = false;
};

// Returning fewer bytes than were handed over makes libcurl abort. With a limit of 10 and 8
// received, a chunk of 2 still fits; a chunk of 3 gives 11, and none of it is written.
size_t Schreiben(char* daten, size_t groesse, size_t anzahl, void* ziel) {
    auto* e = static_cast<Empfang*>(ziel);
    const qint64 n = qint64(groesse * anzahl);
    // a body without an announced length is stopped at the limit as well
    if (e->empfangen + n > e->grenze) {
        e->zuGross = true;
        return 0;
    }
    e->empfangen += n;
    return e->datei->write(daten, n) == n ? size_t(n) : 0;
}

void ZielSetzen(QString* ziel, const QString& text) {
    if (ziel) *ziel = text;
}

}  // namespace

bool DownloadErlaubt(const QString& url, QString* grund) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) {
        ZielSetzen(grund, "Ungültige Adresse: " + url);
        return false;
    }
    const QString schema = u.scheme().toLower();
    if (schema == "https") return true;
    if (schema == "http") {
        const QString host = u.host().toLower();
        QHostAddress adresse;
        if (host == "localhost" || (adresse.setAddress(host) && adresse.isLoopback())) return true;
        ZielSetzen(grund, "Unverschlüsselte Adresse abgelehnt (nur https): " + url);
        return false;
    }
    ZielSetzen(grund, "Adresse nicht erlaubt (nur https): " + url);
    return false;
}

QString DateiPruefsumme(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool DateiHerunterladen(const QString& url, const QString& zielDatei, QString* fehler, const QString& sha256,
                        long zeitlimitSekunden, qint64 grenzeBytes) {
    if (!DownloadErlaubt(url, fehler)) return false;
    const QFileInfo ziel(zielDatei);
    if (!QDir().mkpath(ziel.absolutePath())) {
        ZielSetzen(fehler, "Ordner kann nicht angelegt werden: " + ziel.absolutePath());
        return false;
    }
    // the temporary file lies in the target's folder, so the rename stays on one file system
    QTemporaryFile temp(ziel.absoluteFilePath() + ".XXXXXX.part");
    if (!temp.open()) {
        ZielSetzen(fehler, "Temporäre Datei kann nicht angelegt werden: " + temp.errorString());
        return false;
    }

    CurlStarten();
    CURL* curl = curl_easy_init();
    if (!curl) {
        ZielSetzen(fehler, QStringLiteral("libcurl nicht verfügbar"));
        return false;
    }
    const QByteArray adresse = url.toUtf8();
    // A negative limit counts as 0. libcurl takes 0 as no limit, so in that case Schreiben alone
    // stops the transfer, at the first byte.
    Empfang empfang{&temp, qMax<qint64>(0, grenzeBytes)};
    curl_easy_setopt(curl, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Schreiben);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(&empfang));
    // an announced length over the limit is refused before the body comes
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(empfang.grenze));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // a redirect may not lead from https to plain http
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, zeitlimitSekunden);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tavrin_Kortavel_4");
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // Both values must be read before the cleanup frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t angekuendigt = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &angekuendigt);
    curl_easy_cleanup(curl);

    // Tested before the general error, which would otherwise report a stop by Schreiben as a mere
    // write failure.
    if (empfang.zuGross || rc == CURLE_FILESIZE_EXCEEDED) {
        ZielSetzen(fehler,
                   "Download abgebrochen (" + url + "): größer als " + QString::number(empfang.grenze) + " Bytes");
        return false;
    }
    if (rc != CURLE_OK) {
        ZielSetzen(fehler, "Download fehlgeschlagen (" + url +
                               "): " + CurlFehlerText(rc));
        return false;
    }
    // An HTTP error such as 404 still ends with CURLE_OK here, with the error page in the
    // temporary file.
    if (status != 200) {
        ZielSetzen(fehler, "Download fehlgeschlagen (" + url + "): HTTP-Status " + QString::number(status));
        return false;
    }
    // DateiPruefsumme opens the file a second time by name and would miss bytes still in this
    // object's buffer.
    if (!temp.flush()) {
        ZielSetzen(fehler, "Schreibfehler: " + temp.errorString());
        return false;
    }
    // -1 means no length was announced, and the check is skipped.
    if (angekuendigt >= 0 && temp.size() != qint64(angekuendigt)) {
        ZielSetzen(fehler, "Download unvollständig (" + url + "): " + QString::number(temp.size()) + " von " +
                               QString::number(qint64(angekuendigt)) + " Bytes");
        return false;
    }
    if (!sha256.isEmpty()) {
        const QString summe = DateiPruefsumme(temp.fileName());
        if (summe.compare(sha256.trimmed(), Qt::CaseInsensitive) != 0) {
            ZielSetzen(fehler, "Prüfsumme falsch (" + url + ")");
            return false;
        }
    }
    temp.close();
    // rename into place (atomic): an older file of that name is replaced only now
    const QByteArray von = QFile::encodeName(temp.fileName());
    const QByteArray nach = QFile::encodeName(ziel.absoluteFilePath());
    if (std::rename(von.constData(), nach.constData()) != 0) {
        ZielSetzen(fehler, "Datei kann nicht ersetzt werden: " + ziel.absoluteFilePath());
        return false;
    }
    // The old name no longer belongs to this object, so its destructor must not delete there.
    temp.setAutoRemove(false);
    // QTemporaryFile creates its file for the owner alone; this lets group and others read the
    // result.
    QFile::setPermissions(ziel.absoluteFilePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

}  // namespace vcl
