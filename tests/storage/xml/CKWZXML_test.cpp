// The process's XML factory and its life.
#include <gtest/gtest.h>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/CKWZXML.h"

namespace {

TEST(XmlFactory, OneObjectCountingNothing)
{
    // Succeeds whether or not an earlier call has already made the factory.
    EXPECT_EQ(InitXMLFactory(), 1);
    IKWZXML* factory = GetXMLFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(GetXMLFactory(), factory);
    IKWZXMLDOMImplementation* dom = factory->GetDOMImplementation();
    EXPECT_EQ(factory->GetDOMImplementation(), dom);

    // These four ignore reference counting: AddRef and Release answer a constant 1, so a surplus
    // Release, as in the loop, does not end them. Their life ends with ReleaseXMLFactory.
    IUnknown* uncounted[] = {factory, factory->GetLoader(), factory->GetSaver(), dom};
    for (IUnknown* object : uncounted) {
        EXPECT_EQ(object->AddRef(), 1u);
        EXPECT_EQ(object->Release(), 1u);
        EXPECT_EQ(object->Release(), 1u);
        void* out = &out;
        EXPECT_EQ(object->QueryInterface(_GUID{}, &out), KWZ_E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    // No feature is claimed, not even the DOM core.
    EXPECT_EQ(dom->hasFeature(L"Core", L"2.0"), 0);
    EXPECT_EQ(factory->GetLoader()->Reserved1(), nullptr);
    EXPECT_EQ(factory->GetSaver()->Reserved2(), 0);
}

TEST(XmlFactory, DocumentsOutliveTheFactory)
{
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument("<a>x</a>"));
    // The document is still held here and has to go on working without the factory that made it.
    EXPECT_EQ(ReleaseXMLFactory(), 1);
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    ASSERT_TRUE(root);
    EXPECT_EQ(std::wstring(root->getTextContent()), L"x");

    // A new factory after the release, with a DOM implementation of its own.
    IKWZXML* again = GetXMLFactory();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetDOMImplementation(), nullptr);
    // Releases the second factory, so that this test leaves none behind.
    EXPECT_EQ(ReleaseXMLFactory(), 1);
}

}  // namespace
