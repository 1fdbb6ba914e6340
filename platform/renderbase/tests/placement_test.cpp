// The selected object's box and further properties as one record: what the
// read shows of plain and turned objects in inches and millimetres, and
// what the write changes.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

using PlacementTest = ModelTest;

TEST_F(PlacementTest, TheReadShowsTheBoxAsTheLabelShowsIt) {
    struct Case {
        const char* name;
        int rotation;
        int metric;
        ObjectPlacement expected;  // box only
    };
    // A 1 x 0.5 inch rectangle at (0.2, 0.4) inch; turned a quarter about
    // its centre (0.7, 0.65) it stands 0.5 wide and 1 high.
    const Case cases[] = {
        {"plain", 0, 0, {0.2f, 0.4f, 1.0f, 0.5f}},
        {"half turn", 180, 0, {0.2f, 0.4f, 1.0f, 0.5f}},
        {"quarter turn", 90, 0, {0.45f, 0.15f, 0.5f, 1.0f}},
        {"quarter turn in millimetres", 270, 1, {11.43f, 3.81f, 12.7f, 25.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model_->DeleteAllLabelObjects();
        model_->GetDocumentSettings()->SetUofM(c.metric);
        VDrawObj* object = model_->CreateNewObject(kShapeTypeFirst, CRect(200, 400, 1200, 900), 0, 1);
        ASSERT_NE(object, nullptr);
        model_->RotateSelectedObject(c.rotation);
        ObjectPlacement p;
        ASSERT_TRUE(model_->GetSelectedObjectPlacement(p));
        EXPECT_NEAR(p.left, c.expected.left, 1e-4);
        EXPECT_NEAR(p.top, c.expected.top, 1e-4);
        EXPECT_NEAR(p.width, c.expected.width, 1e-4);
        EXPECT_NEAR(p.height, c.expected.height, 1e-4);
        EXPECT_EQ(p.rotation, c.rotation);
        EXPECT_EQ(p.type, kShapeTypeFirst);
        EXPECT_EQ(p.id, object->Record().id);

        // Writing back what was read changes nothing, not even the modified flag.
        model_->SetModifiedFlag(0);
        ASSERT_TRUE(model_->SetSelectedObjectPlacement(p));
        EXPECT_FALSE(model_->IsDocumentModified());
        EXPECT_EQ(object->GetRect(), CRect(200, 400, 1200, 900));
    }
}

TEST_F(PlacementTest, TheWritePlacesTheShownBoxAndKeepsTheObjectsOwnFacts) {
    VDrawObj* object = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 1000, 500), 0, 1);
    model_->RotateSelectedObject(90);
    ObjectPlacement p;
    ASSERT_TRUE(model_->GetSelectedObjectPlacement(p));
    const int id = p.id;
    p.left = 1.0f;
    p.top = 2.0f;
    p.width = 0.25f;
    p.height = 1.5f;
    p.print = 0;
    p.cut = 1;
    p.id = id + 50;        // describes the object only
    p.type = kBarcodeObjectType;
    ASSERT_TRUE(model_->SetSelectedObjectPlacement(p));
    ObjectPlacement after;
    ASSERT_TRUE(model_->GetSelectedObjectPlacement(after));
    EXPECT_FLOAT_EQ(after.left, 1.0f);
    EXPECT_FLOAT_EQ(after.top, 2.0f);
    EXPECT_FLOAT_EQ(after.width, 0.25f);
    EXPECT_FLOAT_EQ(after.height, 1.5f);
    EXPECT_EQ(after.print, 0);
    EXPECT_EQ(after.cut, 1);
    EXPECT_EQ(after.id, id);
    EXPECT_EQ(after.type, kTextObjectType);
    // Stored unturned: 1.5 wide and 0.25 high about the same centre.
    EXPECT_EQ(object->GetRect().Width(), 1500);
    EXPECT_EQ(object->GetRect().Height(), 250);
    EXPECT_TRUE(model_->EditUndo());
    EXPECT_EQ(model_->GetObjectFromId(id)->GetRect(), CRect(0, 0, 1000, 500));
}

TEST_F(PlacementTest, NothingIsReadOrWrittenWithoutExactlyOneObjectOrWithAnEmptyBox) {
    ObjectPlacement p;
    EXPECT_FALSE(model_->GetSelectedObjectPlacement(p));
    model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 100, 100), 0, 1);
    ASSERT_TRUE(model_->GetSelectedObjectPlacement(p));
    for (float side : {0.0f, -1.0f}) {
        ObjectPlacement empty = p;
        empty.height = side;
        EXPECT_FALSE(model_->SetSelectedObjectPlacement(empty));
    }
    VDrawObj* second = model_->CreateNewObject(kShapeTypeFirst, CRect(200, 0, 300, 100), 0, 0);
    model_->Select(second, 1);
    EXPECT_FALSE(model_->GetSelectedObjectPlacement(p));
    EXPECT_FALSE(model_->SetSelectedObjectPlacement(p));
}

}  // namespace
