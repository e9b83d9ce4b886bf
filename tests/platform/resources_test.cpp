#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "dialog.h"
#include "menu.h"
#include "resource.h"
#include "resourceloaders.h"
#include "resources.h"
#include "testdialog.h"
#include "windowtesting.h"

using platform::Resources;

namespace {

class ResourcesTest : public WindowTest {};

TEST_F(ResourcesTest, ProgramDialogTemplatesAreThere)
{
    for (unsigned id : {IDD_ABOUTBOX, IDD_PARLENDO_DIALOG, IDD_NEWITEM, IDD_FIND, IDD_GOTOITEM})
        EXPECT_NE(Resources::Dialogs().Find(id), nullptr) << "template " << id;
}

TEST_F(ResourcesTest, AboutStringAndIconAreThere)
{
    EXPECT_EQ(platform::LoadString(IDS_ABOUTBOX).value_or(QString()).toStdString(), "&About Parlendo...");
    const QIcon icon = platform::LoadIcon(IDR_MAINFRAME);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
}

// How many of the image's aligned blocks of `side` by `side` pixels are not
// one colour: none, when the image is a smaller one enlarged pixel by pixel.
int MixedBlocks(const QImage& image, int side)
{
    int mixed = 0;
    for (int top = 0; top + side <= image.height(); top += side)
        for (int left = 0; left + side <= image.width(); left += side)
            for (int at = 1; at < side * side; ++at)
                if (image.pixel(left + at % side, top + at / side) != image.pixel(left, top)) {
                    ++mixed;
                    break;
                }
    return mixed;
}

struct IconScaleRow {
    const char* name;
    qreal devicePixelRatio;
    int blockSide; // the pixel drawing's pixels, enlarged, would fill blocks of this size
};

class ProgramIconTest : public WindowTest, public testing::WithParamInterface<IconScaleRow> {};

// A 32-pixel icon asked for at a device pixel ratio above 1 is drawn at
// that ratio's resolution from the scalable picture, not enlarged.
TEST_P(ProgramIconTest, IsDrawnAtTheScreensResolution)
{
    const qreal ratio = GetParam().devicePixelRatio;
    const QPixmap shown = platform::LoadIcon(IDR_MAINFRAME).pixmap(QSize(32, 32), ratio);
    EXPECT_EQ(shown.size(), QSize(32, 32) * ratio);
    EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_GT(MixedBlocks(shown.toImage(), GetParam().blockSide), 100) << "enlarged pixel by pixel";
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgramIconTest,
                         testing::Values(IconScaleRow{"Double", 2.0, 2}, IconScaleRow{"Quadruple", 4.0, 4}),
                         [](const testing::TestParamInfo<IconScaleRow>& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, IconAt32PixelsAndScaleOneIsThePixelDrawing)
{
    const res::IconResource* resource = Resources::Icons().Find(IDR_MAINFRAME);
    ASSERT_NE(resource, nullptr);
    const QImage drawn = QPixmap(resource->xpm.data()).toImage();
    EXPECT_EQ(platform::LoadIcon(IDR_MAINFRAME).pixmap(QSize(32, 32), 1.0).toImage(), drawn);
}

TEST_F(ResourcesTest, MissingResourcesAreReportedAsMissing)
{
    Resources::Menus().Remove(IDR_MENU);
    Resources::AcceleratorTables().Remove(IDR_ACCELERATOR);
    Resources::Strings().Remove(IDS_ABOUTBOX);
    Resources::Icons().Remove(IDR_MAINFRAME);

    EXPECT_EQ(platform::LoadMenu(IDR_MENU), nullptr);
    EXPECT_EQ(platform::LoadAccelerators(IDR_ACCELERATOR), nullptr);
    EXPECT_FALSE(platform::LoadString(IDS_ABOUTBOX).has_value());
    EXPECT_TRUE(platform::LoadIcon(IDR_MAINFRAME).isNull());
}

TEST_F(ResourcesTest, ResetBringsTheBuiltInResourcesBack)
{
    Resources::AcceleratorTables().Remove(IDR_ACCELERATOR);
    Resources::Reset();
    EXPECT_NE(platform::LoadAccelerators(IDR_ACCELERATOR), nullptr);
}

TEST_F(ResourcesTest, PutReplacesAResourceByItsNumber)
{
    // Static storage keeps the replacement alive beyond the test body, until after TearDown has
    // reset the registry.
    static constexpr res::StringResource replacement{IDS_ABOUTBOX, "Other"};
    Resources::Strings().Put(replacement);
    EXPECT_EQ(platform::LoadString(IDS_ABOUTBOX).value_or(QString()).toStdString(), "Other");
}

TEST_F(ResourcesTest, DialogWithoutTemplateCannotRun)
{
    platform::CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create());
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(ResourcesTest, DialogWhoseMenuIsMissingCannotRun)
{
    // Template 9005 gets registered but names menu 9006, which Register leaves out, so the failure
    // comes from the menu and not from the template.
    testres::Register();
    TestDialog dialog(testres::kDialogWithMissingMenu);
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
