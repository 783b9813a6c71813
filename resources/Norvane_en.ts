<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>HeadWidget</name>
    <message>
        <source>%0 before Sec</source>
        <translation>%0 secs</translation>
    </message>
    <message>
        <source>%0 before Min</source>
        <translation>%0 mins</translation>
    </message>
    <message>
        <source>%0 before Hour</source>
        <translation>%0 hrs</translation>
    </message>
    <message>
        <source>%0M %1D %2</source>
        <translation>%1 / %0 %2</translation>
    </message>
    <message>
        <source>%0Y %1M %2D %3</source>
        <translation>%2 / %1 / %0 %3</translation>
    </message>
    <message>
        <source>%0M %1D</source>
        <translation>%1 / %0</translation>
    </message>
    <message>
        <source>%0Y %1M %2D</source>
        <translation>%2 / %1 / %0</translation>
    </message>
    <message>
        <source>AM %0:</source>
        <translation>AM %0:</translation>
    </message>
    <message>
        <source>PM %0:</source>
        <translation>PM %0:</translation>
    </message>
    <message>
        <source>mon</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>tus</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>wed</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>thu</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>fri</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>sat</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>FileDownloadDlg</name>
    <message>
        <source>OpenFolder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>FileOpen</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>FileDownload</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>NotifyDlg</name>
    <message>
        <source>unknown_team</source>
        <translation>Unknown team</translation>
    </message>
</context>
<context>
    <name>FeedGroupOrderingDlg</name>
    <message>
        <source>FeedGroupOrderingCation</source>
        <translation>Favourite order</translation>
    </message>
    <message>
        <source>unkown error. try again.</source>
        <translation>Unknown error has occurred. Please try again.</translation>
    </message>
</context>
<context>
    <name>FeedGroupNameDlg</name>
    <message>
        <source>peoples</source>
        <translation> people</translation>
    </message>
</context>
</TS>
