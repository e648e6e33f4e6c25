// The abacor-keys binary itself: exact output, --each blocks, token checking, exit status, and
// its help and key list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/key_table.h"
#include "tools/keys/key_script.h"

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_and_remove(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

Outcome run_binary(const std::vector<std::string>& arguments) {
    char out_path[] = "/tmp/abacor-keys-out-XXXXXX";
    char err_path[] = "/tmp/abacor-keys-err-XXXXXX";
    const int out_fd = mkstemp(out_path);
    const int err_fd = mkstemp(err_path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
    std::vector<std::string> owned{ABACOR_KEYS_BINARY};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Outcome outcome;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wait_status = 0;
        waitpid(pid, &wait_status, 0);
        if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out_fd);
    close(err_fd);
    outcome.out = read_and_remove(out_path);
    outcome.err = read_and_remove(err_path);
    return outcome;
}

TEST(AbacorKeys, PrintsEveryFieldInOrder) {
    const Outcome outcome =
        run_binary({"voice", "autocopy=on", "2", "+", "3", "=", "up=F1", "clip=x\ty"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "display: 5\n"
              "shown: 5\n"
              "sign: \n"
              "sign_visible: no\n"
              "memory: \n"
              "grand_total: 5\n"
              "accumulator: 5\n"
              "pending_op: ＋\n"
              "operand: \n"
              "last_operand: 3\n"
              "entry_active: no\n"
              "result_shown: yes\n"
              "autoload: off\n"
              "dot_enabled: no\n"
              "voice_sign_visible: yes\n"
              "tax_rate: 13\n"
              "clipboard: x\\ty\n"
              "actions: help\n"
              "prompts: wav_yuyin wav_2 wav_jia wav_3 wav_dengyu\n"
              "note: \n"
              "tape: 2 ; 3 ＋ ; 5 ＝\n");
}

TEST(AbacorKeys, EachPrintsABlockAfterEveryToken) {
    const Outcome outcome = run_binary({"--each", "7", "clip=a\\\\b"});
    EXPECT_EQ(outcome.status, 0);
    abacor::keys::Session session;
    std::string expected = "> 7\n";
    (*abacor::keys::parse_token("7"))(session);
    expected += abacor::keys::format_state(session);
    expected += "> clip=a\\\\\\\\b\n";
    (*abacor::keys::parse_token("clip=a\\\\b"))(session);
    expected += abacor::keys::format_state(session);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_NE(outcome.out.find("clipboard: a\\\\b\n"), std::string::npos);
}

TEST(AbacorKeys, WithoutTokensPrintsTheLoadedState) {
    const Outcome outcome = run_binary({});
    EXPECT_EQ(outcome.status, 0);
    abacor::keys::Session session;
    EXPECT_EQ(outcome.out, abacor::keys::format_state(session));
}

TEST(AbacorKeys, AnUnknownTokenStopsBeforeAnythingRuns) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"5", "+", "3", "bogus", "="},
             {"5", "--each"},
             {"places=5"},
             {"clip=\\q"},
         }) {
        const Outcome outcome = run_binary(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        ASSERT_FALSE(outcome.err.empty());
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
}

// Tokens of every kind the language has, each accepted.
const char* const kAccepted[] = {"00",
                                 "back",
                                 "sign",
                                 "AC",
                                 "%",
                                 "M+",
                                 "GT",
                                 "voice",
                                 "esc",
                                 "reload",
                                 "tick",
                                 "paste",
                                 "capital",
                                 "mode=none",
                                 "mode=cut",
                                 "mode=round",
                                 "places=0",
                                 "places=4",
                                 "autocopy=off",
                                 "autoload=on",
                                 "grouping=on",
                                 "readout=off",
                                 "clip=",
                                 "clip=a b",
                                 "char==",
                                 "char=enter",
                                 "char=backspace",
                                 "char=中",
                                 "char=😀",
                                 "up=Z",
                                 "up=b+ctrl",
                                 "up=F12+alt+ctrl+shift",
                                 "up=Delete+shift",
                                 "down=A+ctrl",
                                 "down=T+shift"};

TEST(KeyTokens, OnlyTheLanguageIsAccepted) {
    for (const char* token : kAccepted)
        EXPECT_TRUE(abacor::keys::parse_token(token).has_value()) << token;
    for (const char* token : {"",
                              "c",
                              "ac",
                              "KF2",
                              "mode=",
                              "mode=Cut",
                              "places=5",
                              "places=-1",
                              "places=01",
                              "autocopy=yes",
                              "clip=\\",
                              "clip=\\r",
                              "char=",
                              "char=ab",
                              "char=\xff",
                              "up=",
                              "up=AB",
                              "up=F0",
                              "up=F13",
                              "up=F01",
                              "up=delete",
                              "up=A+",
                              "up=A+ctrl+ctrl",
                              "up=A+meta",
                              "up=+ctrl",
                              "down=",
                              "down=A+meta",
                              "down=a+ctrl+ctrl",
                              "tick=1",
                              "==",
                              "--each",
                              "--help",
                              "--list"})
        EXPECT_FALSE(abacor::keys::parse_token(token).has_value()) << token;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

TEST(AbacorKeys, HelpNamesEveryKindOfToken) {
    const Outcome outcome = run_binary({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    std::set<std::string> words;
    for (const std::string& line : split(outcome.out, '\n')) {
        for (const std::string& word : split(line, ' ')) words.insert(word);
    }
    for (const abacor::KeySpec& key : abacor::key_table())
        EXPECT_TRUE(words.contains(std::string(key.token))) << key.token;
    // A setting shows as NAME=VALUES, a word as itself.
    for (const std::string token : kAccepted) {
        const auto equals = token.find('=');
        const std::string name = token.substr(0, equals);
        const bool named = std::ranges::any_of(words, [&](const std::string& word) {
            return equals == std::string::npos ? word == token : word.starts_with(name + '=');
        });
        EXPECT_TRUE(named) << token;
    }
}

TEST(AbacorKeys, ListHasEveryKeyInTableOrder) {
    const Outcome outcome = run_binary({"--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> lines = split(outcome.out, '\n');
    const auto table = abacor::key_table();
    ASSERT_EQ(lines.size(), table.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(std::ranges::count(lines[i], '\t'), 3) << lines[i];
        EXPECT_TRUE(lines[i].starts_with(std::string(table[i].token) + '\t')) << lines[i];
    }
    // Keys with and without a binding or a recording, and the one Esc presses.
    for (const char* line :
         {"MS\t存入缓存\tCtrl + S\t", "7\t七\t\twav_7", "AC\t全部清除\tEsc\twav_quanbu",
          "C\t清除\tDelete\twav_qingchu", "voice\t语音\tF3\twav_yuyin"})
        EXPECT_NE(std::ranges::find(lines, line), lines.end()) << line;
}

TEST(AbacorKeys, HelpAndListStandAlone) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--help", "5"}, {"--list", "--each"}, {"--each", "--list"}}) {
        const Outcome outcome = run_binary(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments[0];
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
