// The update cycle's messages: which box, owner mode and text at the
// download, the install, the finish, the question before a check, a failed
// fetch and the on-demand report.
#include "agent/core/CycleMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StubAU::BoxKind;
using StubAU::ConfirmFlags;

// Builds ConfirmFlags from the four confirmation switches, in the order their fields are set
// below.
ConfirmFlags Flags(bool download, bool downloadForce, bool install, bool installForce) {
    ConfirmFlags f;
    f.RequestConfirmationBeforeDownload = download;
    f.RequestConfirmationBeforeDownloadForce = downloadForce;
    f.RequestConfirmationBeforeInstall = install;
    f.RequestConfirmationBeforeInstallForce = installForce;
    return f;
}

// Fixes the product name App and the text PROG_NAME 1.1|, which is joined with one of s12, s13,
// s18 or s19, so each case shows which of those four keys was chosen.
StubAU::CycleBox Download(const ConfirmFlags& f, int32_t forced) {
    return StubAU::DownloadBox(f, forced, "App", "PROG_NAME 1.1|", "s12", "s13", "s18", "s19");
}

TEST(CycleMessages, BeforeTheDownload) {
    struct Case {
        ConfirmFlags flags;
        int32_t forced;
        BoxKind kind;
        int ownerMode;
        const char* text;
    };
    // The text depends only on the force and install flags: s12 plain, s13 with install, s18
    // forced, s19 forced with install. It is filled even when Kind is None. A box shows only when
    // confirmation before the download is on and forced is not 1. It is a Question, or a Notice
    // with owner mode 2 when forced.
    const Case cases[] = {
        {Flags(true, false, false, false), 0, BoxKind::Question, 0, "App 1.1|s12"},
        {Flags(true, false, true, false), 0, BoxKind::Question, 0, "App 1.1|s13"},
        {Flags(true, true, false, false), 0, BoxKind::Notice, 2, "App 1.1|s18"},
        {Flags(true, true, true, false), 0, BoxKind::Notice, 2, "App 1.1|s19"},
        {Flags(true, false, false, false), 1, BoxKind::None, 0, "App 1.1|s12"},  // on demand: no question
        {Flags(true, false, false, false), 2, BoxKind::Question, 0, "App 1.1|s12"},
        {Flags(false, true, true, false), 0, BoxKind::None, 0, "App 1.1|s19"},
    };
    for (const Case& c : cases) {
        const StubAU::CycleBox box = Download(c.flags, c.forced);
        EXPECT_EQ(box.Kind, c.kind) << c.text;
        // A None box has no owner mode worth checking.
        if (box.Kind != BoxKind::None) {
            EXPECT_EQ(box.OwnerMode, c.ownerMode) << c.text;
        }
        EXPECT_EQ(box.Text, c.text);
    }
    // PROG_NAME in the joined text, every occurrence, case-sensitively.
    const StubAU::CycleBox joined =
        StubAU::DownloadBox(Flags(true, false, false, false), 0, "App", "PROG_", "NAME prog_name", "", "", "");
    EXPECT_EQ(joined.Text, "App prog_name");
}

TEST(CycleMessages, BeforeTheInstall) {
    EXPECT_EQ(StubAU::InstallBox(Flags(false, false, true, false), 0, "App", "Install PROG_NAME", "s20").Kind,
              BoxKind::Question);
    // A forced install uses the second text and a Notice with owner mode 2. Without the install
    // flag (even with its force flag), or with forced at 1, no box shows.
    const StubAU::CycleBox notice =
        StubAU::InstallBox(Flags(false, false, true, true), 0, "App", "s14", "Now PROG_NAME");
    EXPECT_EQ(notice.Kind, BoxKind::Notice);
    EXPECT_EQ(notice.OwnerMode, 2);
    EXPECT_EQ(notice.Text, "Now App");
    EXPECT_EQ(StubAU::InstallBox(Flags(false, false, true, false), 1, "App", "s14", "s20").Kind, BoxKind::None);
    EXPECT_EQ(StubAU::InstallBox(Flags(false, false, false, true), 0, "App", "s14", "s20").Kind, BoxKind::None);
}

TEST(CycleMessages, Finish) {
    struct Case {
        bool succeeded, informFinish;
        int32_t forced;
        bool restartWanted;
        BoxKind kind;
        const char* text;
    };
    // Owner mode is 1 in every case. Only a success with informFinish, forced 0 and a wanted
    // restart asks, with the restart suffix added. A success also gives a Notice when informFinish
    // is set or forced is 1. The text is built without the suffix even when no box shows.
    const Case cases[] = {
        {true, true, 0, true, BoxKind::Question, "Done App. Restart?"},
        {true, true, 0, false, BoxKind::Notice, "Done App."},
        {true, false, 1, false, BoxKind::Notice, "Done App."},
        {true, false, 0, true, BoxKind::None, "Done App."},
        {false, true, 1, true, BoxKind::None, "Done App."},
    };
    for (const Case& c : cases) {
        const StubAU::CycleBox box = StubAU::FinishBox(c.succeeded, c.informFinish, c.forced, c.restartWanted, "App",
                                                       "Done PROG_NAME.", " Restart?");
        EXPECT_EQ(box.Kind, c.kind) << c.text;
        EXPECT_EQ(box.OwnerMode, 1);
        EXPECT_EQ(box.Text, c.text);
    }
}

TEST(CycleMessages, QuestionBeforeACheck) {
    // The middle part is added for a web address, and the test-mode notice is appended last.
    const auto web = StubAU::ProbeQuestionBox(false, "http://x/", "App", "Check PROG_NAME", "+web", ".");
    EXPECT_EQ(web.Kind, BoxKind::Question);
    EXPECT_EQ(web.OwnerMode, 1);
    EXPECT_EQ(web.Text, "Check App+web.");
    EXPECT_EQ(StubAU::ProbeQuestionBox(false, "C:\\Updates", "App", "a", "b", "c").Text, "ac");
    EXPECT_EQ(StubAU::ProbeQuestionBox(false, "x", "App", "a", "b", "c").Text, "ac");
    // A UNC path gets the middle part like a web address does, while a drive path or a bare name
    // does not.
    EXPECT_EQ(StubAU::ProbeQuestionBox(false, "\\\\srv\\x", "App", "a", "b", "c").Text, "abc");
    EXPECT_EQ(StubAU::ProbeQuestionBox(true, "D:\\Test", "App", "a", "b", "c").Text,
              "ac<P><P><T><B>PLEASE NOTE</B> - You are now running in <B>Test Mode</B>!");
}

TEST(CycleMessages, FailedFetch) {
    // A drive or UNC source gives the source, two <P> and s4, and a web source gives s5. The
    // fourth argument set to true replaces all of this with s3. No box is built when the first
    // flag is false or the error text is empty.
    const auto local = StubAU::FetchFailureBox(true, "e", "C:\\Updates/Setup.exe", false, "s3", "s4", "s5");
    EXPECT_EQ(local.Kind, BoxKind::Notice);
    EXPECT_EQ(local.OwnerMode, 0);
    EXPECT_EQ(local.Text, "C:\\Updates/Setup.exe<P><P>s4");
    EXPECT_EQ(StubAU::FetchFailureBox(true, "e", "\\\\srv\\u\\S.exe", false, "s3", "s4", "s5").Text,
              "\\\\srv\\u\\S.exe<P><P>s4");
    EXPECT_EQ(StubAU::FetchFailureBox(true, "e", "http://x/S.exe", false, "s3", "s4", "s5").Text,
              "http://x/S.exe<P><P>s5");
    EXPECT_EQ(StubAU::FetchFailureBox(true, "e", "http://x/S.exe", true, "s3", "s4", "s5").Text, "s3");
    EXPECT_EQ(StubAU::FetchFailureBox(false, "e", "http://x/S.exe", false, "s3", "s4", "s5").Kind, BoxKind::None);
    EXPECT_EQ(StubAU::FetchFailureBox(true, "", "http://x/S.exe", false, "s3", "s4", "s5").Kind, BoxKind::None);
    // A single leading backslash is neither a drive, a UNC path nor a web address, so no box is
    // built.
    EXPECT_EQ(StubAU::FetchFailureBox(true, "e", "\\a", false, "s3", "s4", "s5").Kind, BoxKind::None);
}

TEST(CycleMessages, OnDemandReport) {
    // With both leading flags false the report is an Error with owner mode 0, made of s2 and,
    // after two <P>, the third argument when it is not empty. The second flag alone makes the
    // fourth argument the whole Error text.
    const auto offline = StubAU::OnDemandReportBox(false, false, "No network", "x", false, 0, "r", "s2", "s21");
    EXPECT_EQ(offline.Kind, BoxKind::Error);
    EXPECT_EQ(offline.OwnerMode, 0);
    EXPECT_EQ(offline.Text, "s2<P><P>No network");
    EXPECT_EQ(StubAU::OnDemandReportBox(false, false, "", "x", false, 0, "r", "s2", "s21").Text, "s2");
    const auto failed = StubAU::OnDemandReportBox(false, true, "", "Not found", false, 0, "r", "s2", "s21");
    EXPECT_EQ(failed.Kind, BoxKind::Error);
    EXPECT_EQ(failed.Text, "Not found");
    // The first flag turns the report into a Notice with owner mode 1 showing s21.
    const auto nothing = StubAU::OnDemandReportBox(true, false, "", "Not found", false, 3, "r", "s2", "s21");
    EXPECT_EQ(nothing.Kind, BoxKind::Notice);
    EXPECT_EQ(nothing.OwnerMode, 1);
    EXPECT_EQ(nothing.Text, "s21");
    // The fifth argument set to true adds the number and the reason in parentheses after s21,
    // three trailing spaces included. It also wins over the failure text the second flag would
    // give.
    EXPECT_EQ(StubAU::OnDemandReportBox(false, true, "", "", true, 3, "Too early", "s2", "s21").Text,
              "s21<P><P>(3 - Too early)   ");
}

}  // namespace
