/*
 * Picks a German sentence for a failed transfer by one switch over libcurl's CURLE constants. It
 * keeps no state and calls nothing in the library, so it can run after the curl handle is gone.
 * Each case only sets the sentence; the number is appended in one place after the switch, so a new
 * case cannot forget it.
 */
#include "platform/curl_fehler.h"

#include <curl/curl.h>

namespace vcl {

// Zero (CURLE_OK) has no case and would read as a failed transfer through the default, so call
// this only after a failure.
QString CurlFehlerText(int code) {
    QString satz;
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: satz = QStringLiteral("Das Protokoll der Adresse wird nicht unterstützt."); break;
    case CURLE_URL_MALFORMAT: satz = QStringLiteral("Die Adresse des Servers ist ungültig."); break;
    case CURLE_COULDNT_RESOLVE_PROXY: satz = QStringLiteral("Der Proxy-Server wurde nicht gefunden."); break;
    case CURLE_COULDNT_RESOLVE_HOST: satz = QStringLiteral("Der Name des Servers wurde nicht gefunden."); break;
    case CURLE_COULDNT_CONNECT:
        satz = QStringLiteral("Der Server ist nicht erreichbar (keine Verbindung zu Adresse und Port möglich).");
        break;
    case CURLE_WEIRD_SERVER_REPLY: satz = QStringLiteral("Der Server hat unerwartet geantwortet."); break;
    case CURLE_REMOTE_ACCESS_DENIED: satz = QStringLiteral("Der Server verweigert den Zugriff."); break;
    // libcurl gives this code for HTTP only when the transfer was set up with CURLOPT_FAILONERROR
    // and the status is 400 or above.
    case CURLE_HTTP_RETURNED_ERROR: satz = QStringLiteral("Der Server meldet einen Fehler."); break;
    case CURLE_WRITE_ERROR: satz = QStringLiteral("Die empfangenen Daten konnten nicht gespeichert werden."); break;
    case CURLE_UPLOAD_FAILED: satz = QStringLiteral("Der Server hat die Daten nicht angenommen."); break;
    case CURLE_READ_ERROR: satz = QStringLiteral("Die zu sendenden Daten konnten nicht gelesen werden."); break;
    case CURLE_OUT_OF_MEMORY: satz = QStringLiteral("Nicht genügend Arbeitsspeicher."); break;
    case CURLE_OPERATION_TIMEDOUT:
        satz = QStringLiteral("Der Server hat nicht rechtzeitig geantwortet (Zeitüberschreitung).");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        satz = QStringLiteral("Die verschlüsselte Verbindung (TLS) konnte nicht aufgebaut werden.");
        break;
    case CURLE_TOO_MANY_REDIRECTS: satz = QStringLiteral("Der Server leitet zu oft weiter."); break;
    // Comes from the program's own side: a callback, such as the progress one, told libcurl to
    // stop.
    case CURLE_ABORTED_BY_CALLBACK: satz = QStringLiteral("Die Übertragung wurde abgebrochen."); break;
    case CURLE_GOT_NOTHING: satz = QStringLiteral("Der Server hat die Verbindung ohne Antwort beendet."); break;
    case CURLE_SEND_ERROR: satz = QStringLiteral("Die Daten konnten nicht an den Server gesendet werden."); break;
    case CURLE_RECV_ERROR: satz = QStringLiteral("Die Antwort des Servers kam nicht vollständig an."); break;
    // Three codes share this sentence; the number appended below still tells them apart.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        satz = QStringLiteral("Das Zertifikat des Servers konnte nicht geprüft werden.");
        break;
    case CURLE_FILESIZE_EXCEEDED: satz = QStringLiteral("Die Datei ist größer als erlaubt."); break;
    case CURLE_USE_SSL_FAILED: satz = QStringLiteral("Der Server bietet keine Verschlüsselung an."); break;
    case CURLE_LOGIN_DENIED:
        satz = QStringLiteral("Der Server hat die Anmeldung abgelehnt (Benutzername oder Passwort).");
        break;
    case CURLE_AUTH_ERROR: satz = QStringLiteral("Die Anmeldung am Server ist fehlgeschlagen."); break;
    // Catches every code without its own case, also ones a newer libcurl adds, so the sentence is
    // never empty.
    default: satz = QStringLiteral("Die Übertragung ist fehlgeschlagen."); break;
    }
    // Code 6 (CURLE_COULDNT_RESOLVE_HOST) gives "Der Name des Servers wurde nicht gefunden.
    // (curl-Fehler 6)".
    return satz + QStringLiteral(" (curl-Fehler %1)").arg(code);
}

}  // namespace vcl
