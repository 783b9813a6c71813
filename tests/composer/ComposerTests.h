#pragma once

class QObject;

// The test classes of the area, run by main.cpp one after another.
QObject* NewContentsEditTest();
QObject* NewPasteTest();
QObject* NewPickersTest();
QObject* NewAttachmentsTest();
QObject* NewComposerTest();
QObject* NewComposerFormTest();
