/*
 * Keeps one connection set up like the main one and returns it again until host, database, user or
 * password differ, then replaces it.
 */
#include "orders/app/passverbindung.h"

#include "platform/db.h"

namespace kortavel {

std::shared_ptr<vcl::TSQLConnection> PassVerbindung::Zu(const vcl::TSQLConnection& haupt) {
    // The line breaks keep the fields apart, so "ab" and "c" do not read like "a" and "bc".
    const QString schluessel = haupt.HostName + '\n' + haupt.Database + '\n' + haupt.UserName + '\n' + haupt.Password;
    if (!bank_ || schluessel_ != schluessel) {
        auto neu = std::make_shared<vcl::TSQLConnection>();
        neu->HostName = haupt.HostName;
        neu->Database = haupt.Database;
        neu->UserName = haupt.UserName;
        neu->Password = haupt.Password;
        neu->Encrypted = haupt.Encrypted;
        neu->Unicode = haupt.Unicode;
        neu->ConnectTimeout = haupt.ConnectTimeout;
        neu->ReadTimeout = leseZeit_;
        neu->LoginPrompt = false;
        bank_ = std::move(neu);
        schluessel_ = schluessel;
    }
    return bank_;
}

}  // namespace kortavel
