#include "Services/Assistant/OpenAIAccess.h"

#include "Support/PrintQt.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace KelvaLR;
using namespace Qt::StringLiterals;

TEST(OpenAIAccess, prefersTheConfiguredVariableForItsKey)
{
    QMap<QString, QString> variables{{u"OPENAI_API_KEY"_s, u"shared"_s}};
    const OpenAIAccess access(u"OWN_KEY"_s, {}, [&](const QString &name) {
        return variables.contains(name) ? std::optional(variables[name]) : std::nullopt;
    });
    EXPECT_EQ(access.apiKey(), u"shared"_s);
    variables.insert(u"OWN_KEY"_s, u"own"_s); // found without a new start
    EXPECT_EQ(access.apiKey(), u"own"_s);
    variables.clear();
    EXPECT_EQ(access.apiKey(), std::nullopt);
}

TEST(OpenAIAccess, putsOperationsBehindABaseUrlThatKeepsTheKeySecret)
{
    const std::unexpected notLocal(
        u"OPENAI_BASE_URL begins with http://, which is allowed for this computer only."_s);
    const std::unexpected noAddress(u"OPENAI_BASE_URL is not an address that begins with https://."_s);
    const std::pair<QString, std::expected<QUrl, QString>> cases[] = {
        {u""_s, QUrl(u"https://api.openai.com/v1/x"_s)},
        {u" https://proxy.example/openai/v1/ \n"_s, QUrl(u"https://proxy.example/openai/v1/x"_s)},
        {u"https://proxy.example"_s, QUrl(u"https://proxy.example/x"_s)},
        {u"https://proxy.example/v1?api-version=2"_s, QUrl(u"https://proxy.example/v1/x?api-version=2"_s)},
        {u"http://localhost:8080/v1"_s, QUrl(u"http://localhost:8080/v1/x"_s)},
        {u"http://127.0.0.2/v1"_s, QUrl(u"http://127.0.0.2/v1/x"_s)},
        {u"http://[::1]:1/v1"_s, QUrl(u"http://[::1]:1/v1/x"_s)},
        {u"http://api.openai.com/v1"_s, notLocal},
        {u"http://localhost.example/v1"_s, notLocal},
        {u"http://192.168.1.2/v1"_s, notLocal},
        {u"http://127.0.0.1.example/v1"_s, notLocal},
        {u"http://0.0.0.0/v1"_s, notLocal},
        {u"api.openai.com/v1"_s, noAddress},
        {u"ftp://localhost/v1"_s, noAddress},
        {u"https://"_s, noAddress},
        {u"https://user:secret@host/v1"_s, noAddress},
        {u"https://a b/v1"_s, noAddress},
    };
    for (const auto &[baseUrl, address] : cases) {
        EXPECT_EQ(OpenAIAccess(u"K"_s, baseUrl).address("x"_L1), address) << baseUrl.toStdString();
    }
}
