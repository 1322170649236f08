// The plain C client the order list is measured against: the client library
// alone in a process of its own (no Qt, no program around it), fetching every
// row of one statement streamed (mysql_use_result) as the server stores them
// (character_set_results NULL) and discarding them.
//
//   roh_abruf <socket> <database> <user> <password> <statement>
//
// Prints the milliseconds from sending the statement to the last row (the
// connection is opened before the clock starts), then the rows read.

#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: roh_abruf <socket> <database> <user> <password> <statement>\n");
        return 2;
    }
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, nullptr, argv[3], argv[4], argv[2], 0, argv[1], 0) ||
        mysql_query(m, "SET character_set_results = NULL") != 0) {
        std::fprintf(stderr, "roh_abruf: %s\n", mysql_error(m));
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    if (mysql_real_query(m, argv[5], (unsigned long)std::strlen(argv[5])) != 0) {
        std::fprintf(stderr, "roh_abruf: %s\n", mysql_error(m));
        return 1;
    }
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) return 1;
    long long rows = 0;
    while (mysql_fetch_row(res)) ++rows;
    const bool ok = mysql_errno(m) == 0;
    mysql_free_result(res);
    const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    mysql_close(m);
    if (!ok || rows == 0) return 1;
    std::printf("%.3f %lld\n", double(ms.count()) / 1000.0, rows);
    return 0;
}
