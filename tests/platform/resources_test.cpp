#include <gtest/gtest.h>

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
    testres::Register();
    TestDialog dialog(testres::kDialogWithMissingMenu);
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
