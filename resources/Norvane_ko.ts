<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>HeadWidget</name>
    <message>
        <source>%0 before Sec</source>
        <translation>%0초 전</translation>
    </message>
    <message>
        <source>%0 before Min</source>
        <translation>%0분 전</translation>
    </message>
    <message>
        <source>%0 before Hour</source>
        <translation>%0시간 전</translation>
    </message>
    <message>
        <source>%0M %1D %2</source>
        <translation>%0월 %1일 %2</translation>
    </message>
    <message>
        <source>%0Y %1M %2D %3</source>
        <translation>%0년 %1월 %2일 %3</translation>
    </message>
    <message>
        <source>%0M %1D</source>
        <translation>%0월 %1일</translation>
    </message>
    <message>
        <source>%0Y %1M %2D</source>
        <translation>%0년 %1월 %2일</translation>
    </message>
    <message>
        <source>AM %0:</source>
        <translation>오전 %0:</translation>
    </message>
    <message>
        <source>PM %0:</source>
        <translation>오후 %0:</translation>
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
    <message>
        <source>Customer Support</source>
        <translation>Support Center</translation>
    </message>
    <message>
        <source>Make Team</source>
        <translation>Create team</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Program Info</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>Announcements</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Invite Team</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>Select photo</translation>
    </message>
    <message>
        <source>Please select below the 100MB file.</source>
        <translation>We only support files up to 100MB.</translation>
    </message>
    <message>
        <source>Invalid Path.</source>
        <translation>Bad download path. Please check download path at preferences.</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ChangeViewWidget</name>
    <message>
        <source>ChangeViewCaption</source>
        <translation>Colleagues&amp;Conversations</translation>
    </message>
    <message>
        <source>Colleagues&amp;Conversations</source>
        <translation>Colleagues&amp;Conversations</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Colleagues</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Conversations</translation>
    </message>
    <message>
        <source>Partner tooltip(viewbutton1)</source>
        <translation>User profiles available</translation>
    </message>
    <message>
        <source>Conversation tooltip(viewbutton2)</source>
        <translation>Conversation list and new conversation available</translation>
    </message>
</context>
<context>
    <name>ProfileBirthday</name>
    <message>
        <source>%0year %1month %2day</source>
        <translation>%0년 %1월 %2일</translation>
    </message>
    <message>
        <source>%1month %2day</source>
        <translation>%1월 %2일</translation>
    </message>
</context>
<context>
    <name>ProfileEditWidget</name>
    <message>
        <source>year</source>
        <translation>년</translation>
    </message>
    <message>
        <source>month</source>
        <translation>월</translation>
    </message>
    <message>
        <source>day</source>
        <translation>일</translation>
    </message>
</context>
<context>
    <name>FeedGroupOrderingDlg</name>
    <message>
        <source>FeedGroupOrderingCation</source>
        <translation>즐겨찾기 순서편집</translation>
    </message>
</context>
<context>
    <name>FGConfigDlg</name>
    <message>
        <source>Persons</source>
        <translation>명</translation>
    </message>
</context>
</TS>
