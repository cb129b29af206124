<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="main.selectDevice">
        <source>Select the device.</source>
        <translation>Select the device.</translation>
    </message>
    <message id="main.officialWeb">
        <source>Official Web</source>
        <translation>Official Web</translation>
    </message>
    <message id="main.toolDownload">
        <source>Tool Download</source>
        <translation>Tool Download</translation>
    </message>
    <message id="main.settingTool">
        <source>Setting Tool</source>
        <translation>Setting Tool</translation>
    </message>
    <message id="main.latestVersion">
        <source>Latest version is %1.
Please update to the latest.</source>
        <translation>Latest version is %1.
Please update to the latest.</translation>
    </message>
    <message id="main.latestFirmware">
        <source>Latest version is %1. Please update to the latest firmware.</source>
        <translation>Latest version is %1. Please update to the latest firmware.</translation>
    </message>
    <message id="main.noDevice">
        <source>No device was found.</source>
        <translation>No device was found.</translation>
    </message>
    <message id="main.needUpdate">
        <source>Update firmware before setting.</source>
        <translation>Update firmware before setting.</translation>
    </message>
    <message id="main2.presetFiles">
        <source>Preset Files</source>
        <translation>Preset Files</translation>
    </message>
    <message id="main2.presetFilesExp">
        <source>*Double click to load preset.</source>
        <translation>*Double click to load preset.</translation>
    </message>
    <message id="main2.deviceMenu">
        <source>Device Menu</source>
        <translation>Device Menu</translation>
    </message>
    <message id="main2.firmwareUpdate">
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message id="main2.stickAdjustment">
        <source>Stick Adjustment</source>
        <translation>Stick Adjustment</translation>
    </message>
    <message id="main2.macroEditor">
        <source>Macro Editor</source>
        <translation>Macro Editor</translation>
    </message>
    <message id="main2.allKeyClear">
        <source>All Key Clear</source>
        <translation>All Key Clear</translation>
    </message>
    <message id="main2.ledCondition">
        <source>LED Condition</source>
        <translation>LED Condition</translation>
    </message>
    <message id="main2.keyboardLayout">
        <source>Keyboard Layout</source>
        <translation>Keyboard Layout</translation>
    </message>
    <message id="main2.channel">
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message id="main2.mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="main2.ledColor">
        <source>LED Color</source>
        <translation>LED Color</translation>
    </message>
    <message id="main2.scrollSpeed">
        <source>Scroll Speed
when wheel emulation</source>
        <translation>Scroll Speed
when wheel emulation</translation>
    </message>
    <message id="main2.stickEmulation">
        <source>Stick Emulation</source>
        <translation>Stick Emulation</translation>
    </message>
    <message id="main2.sensitivity">
        <source>Sensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message id="main2.game">
        <source>Game</source>
        <translation>Game</translation>
    </message>
    <message id="main2.work">
        <source>Work</source>
        <translation>Work</translation>
    </message>
    <message id="main2.mouse">
        <source>Mouse</source>
        <translation>Mouse</translation>
    </message>
    <message id="main2.pad">
        <source>Pad</source>
        <translation>Pad</translation>
    </message>
    <message id="main2.blue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="main2.green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="main2.leftStick">
        <source>Left Stick</source>
        <translation>Left Stick</translation>
    </message>
    <message id="main2.rightStick">
        <source>Right Stick</source>
        <translation>Right Stick</translation>
    </message>
    <message id="main2.leftAndView">
        <source>Left and View</source>
        <translation>Left and View</translation>
    </message>
    <message id="main2.rotation">
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message id="main2.mouseSpeed">
        <source>Mouse Speed</source>
        <translation>Mouse Speed</translation>
    </message>
    <message id="main2.mouseSpeedOS">
        <source>Mouse speed needs to adjust from OS mouse setting.</source>
        <translation>Mouse speed needs to adjust from OS mouse setting.</translation>
    </message>
    <message id="main2.jiggler">
        <source>Jiggler</source>
        <translation>Jiggler</translation>
    </message>
    <message id="main2.keyUpdated">
        <source>Key contents have been updated.</source>
        <translation>Key contents have been updated.</translation>
    </message>
    <message id="main2.errDevice">
        <source>Error:The preset file is not for this device.</source>
        <translation>Error:The preset file is not for this device.</translation>
    </message>
    <message id="main2.errFileSelect">
        <source>Error:Select target file.</source>
        <translation>Error:Select target file.</translation>
    </message>
    <message id="main2.presetDeleted">
        <source>Preset file deleted.</source>
        <translation>Preset file deleted.</translation>
    </message>
    <message id="main2.presetLoaded">
        <source>Preset file loaded.</source>
        <translation>Preset file loaded.</translation>
    </message>
    <message id="main2.presetSaved">
        <source>Preset file saved.</source>
        <translation>Preset file saved.</translation>
    </message>
    <message id="main2.inputFileName">
        <source>Input File name</source>
        <translation>Input File name</translation>
    </message>
    <message id="main2.releaseTime">
        <source>Macro write key
release time(msec)</source>
        <translation>Macro write key
release time(msec)</translation>
    </message>
    <message id="main2.enterNumber">
        <source>Enter the number.</source>
        <translation>Enter the number.</translation>
    </message>
    <message id="main2.lessThan100">
        <source>Time must be less than 100.</source>
        <translation>Time must be less than 100.</translation>
    </message>
    <message id="main2.moreThan0">
        <source>Time must be equal or more than 0.</source>
        <translation>Time must be equal or more than 0.</translation>
    </message>
    <message id="main2.macPadMode">
        <source>Currently, Pad mode is not supported for Mac.</source>
        <translation>Currently, Pad mode is not supported for Mac.</translation>
    </message>
    <message id="main2.writeError">
        <source>Fail to write, Please retry.</source>
        <translation>Fail to write, Please retry.</translation>
    </message>
    <message id="main2.readError">
        <source>Fail to read, Please retry.</source>
        <translation>Fail to read, Please retry.</translation>
    </message>
    <message id="firm.title">
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message id="firm.updated">
        <source>Firmware updated.</source>
        <translation>Firmware updated.</translation>
    </message>
    <message id="firm.files">
        <source>Firmware Files</source>
        <translation>Firmware Files</translation>
    </message>
    <message id="firm.instruction">
        <source>Select target version and click Update button.</source>
        <translation>Select target version and click Update button.</translation>
    </message>
    <message id="firm.update">
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message id="firm.updaterDownloading">
        <source>Downloading update tool.</source>
        <translation>Downloading update tool.</translation>
    </message>
    <message id="firm.completeUpdate">
        <source>Update completed.
Back to home and click reload button.</source>
        <translation>Update completed.
Back to home and click reload button.</translation>
    </message>
    <message id="stk.title">
        <source>Stick Adjustment</source>
        <translation>Stick Adjustment</translation>
    </message>
    <message id="stk.defaultApplied">
        <source>Default setting has been applied.</source>
        <translation>Default setting has been applied.</translation>
    </message>
    <message id="stk.errCali">
        <source>Error:
Calibration Error.</source>
        <translation>Error:
Calibration Error.</translation>
    </message>
    <message id="stk.errNotNeutral">
        <source>Error:
Analog stick might be inputted or broken.</source>
        <translation>Error:
Analog stick might be inputted or broken.</translation>
    </message>
    <message id="stk.errAngle">
        <source>Error:
Angle Detection Error.
Click Set Angle after inputting stick to FWD direction.</source>
        <translation>Error:
Angle Detection Error.
Click Set Angle after inputting stick to FWD direction.</translation>
    </message>
    <message id="stk.errAngleRange">
        <source>Angle Range Error.</source>
        <translation>Angle Range Error.</translation>
    </message>
    <message id="stk.neutralApplied">
        <source>Neutral Calibration has been done.</source>
        <translation>Neutral Calibration has been done.</translation>
    </message>
    <message id="stk.angleAdjusted">
        <source>Angle set has been done.</source>
        <translation>Angle set has been done.</translation>
    </message>
    <message id="stk.neutralAdjustment">
        <source>Neutral Adjustment</source>
        <translation>Neutral Adjustment</translation>
    </message>
    <message id="stk.removeFinger">
        <source>Remove your fingers from the analog stick
then click calibration button.</source>
        <translation>Remove your fingers from the analog stick
then click calibration button.</translation>
    </message>
    <message id="stk.calibration">
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message id="stk.angleAdjustment">
        <source>Angle Adjustment</source>
        <translation>Angle Adjustment</translation>
    </message>
    <message id="stk.inputFwd">
        <source>Input the analog stick to FWD direction
and keep the position, then click Set Angle button.</source>
        <translation>Input the analog stick to FWD direction
and keep the position, then click Set Angle button.</translation>
    </message>
    <message id="stk.setAngle">
        <source>Set Angle</source>
        <translation>Set Angle</translation>
    </message>
    <message id="stk.setDefault">
        <source>Set default</source>
        <translation>Set default</translation>
    </message>
    <message id="macro.title">
        <source>Macro Editor</source>
        <translation>Macro Editor</translation>
    </message>
    <message id="macro.inputTimeSec">
        <source>Input wait time(sec)</source>
        <translation>Input wait time(sec)</translation>
    </message>
    <message id="macro.inputTimemSec">
        <source>Input wait time(msec)</source>
        <translation>Input wait time(msec)</translation>
    </message>
    <message id="macro.inputMacroNum">
        <source>Input target Macro number.(1 - %1)</source>
        <translation>Input target Macro number.(1 - %1)</translation>
    </message>
    <message id="macro.errSelectCommand">
        <source>Error:
Select target command.</source>
        <translation>Error:
Select target command.</translation>
    </message>
    <message id="macro.errDevice">
        <source>Error:
The Macro file is not for this device.</source>
        <translation>Error:
The Macro file is not for this device.</translation>
    </message>
    <message id="macro.errCommand">
        <source>Error:
Input Macro commands.</source>
        <translation>Error:
Input Macro commands.</translation>
    </message>
    <message id="macro.errFile">
        <source>Error:
Select target file.</source>
        <translation>Error:
Select target file.</translation>
    </message>
    <message id="macro.errCommandLess15">
        <source>Error:
Macro commands must be less than 15.</source>
        <translation>Error:
Macro commands must be less than 15.</translation>
    </message>
    <message id="macro.errCommandLess2">
        <source>Error:
Must be 1 Press Write &amp; 1 Release write.</source>
        <translation>Error:
Must be 1 Press Write &amp; 1 Release write.</translation>
    </message>
    <message id="macro.errCommandDualTrigger1">
        <source>Error:
First item must be Press Write.</source>
        <translation>Error:
First item must be Press Write.</translation>
    </message>
    <message id="macro.errCommandDualTrigger2">
        <source>Error:
Second item must be Release write.</source>
        <translation>Error:
Second item must be Release write.</translation>
    </message>
    <message id="macro.errCommandUnmatched1">
        <source>Error:
Only Press Write &amp; Release write can be used.</source>
        <translation>Error:
Only Press Write &amp; Release write can be used.</translation>
    </message>
    <message id="macro.errCommandUnmatched2">
        <source>Error:
Press Write &amp; Release write cannot be used.</source>
        <translation>Error:
Press Write &amp; Release write cannot be used.</translation>
    </message>
    <message id="macro.errIterationMust1">
        <source>Error:
Iteration must be 1.</source>
        <translation>Error:
Iteration must be 1.</translation>
    </message>
    <message id="macro.errIterationLess255">
        <source>Error:
Iteration must be less than 255.</source>
        <translation>Error:
Iteration must be less than 255.</translation>
    </message>
    <message id="macro.errIterationMore0">
        <source>Error:
Iteration must be larger than 0.</source>
        <translation>Error:
Iteration must be larger than 0.</translation>
    </message>
    <message id="macro.errWaitless255">
        <source>Error:
Release Wait must be less than 255.</source>
        <translation>Error:
Release Wait must be less than 255.</translation>
    </message>
    <message id="macro.errWaitMore0">
        <source>Error:
Release Wait must be larger than 0.</source>
        <translation>Error:
Release Wait must be larger than 0.</translation>
    </message>
    <message id="macro.deleted">
        <source>Macro file deleted.</source>
        <translation>Macro file deleted.</translation>
    </message>
    <message id="macro.loaded">
        <source>Macro file loaded.</source>
        <translation>Macro file loaded.</translation>
    </message>
    <message id="macro.inputFile">
        <source>Input File name</source>
        <translation>Input File name</translation>
    </message>
    <message id="macro.saved">
        <source>Macro file saved.</source>
        <translation>Macro file saved.</translation>
    </message>
    <message id="macro.written">
        <source>Macro has been written.</source>
        <translation>Macro has been written.</translation>
    </message>
    <message id="macro.files">
        <source>Macro Files</source>
        <translation>Macro Files</translation>
    </message>
    <message id="macro.loadConfig">
        <source>*Double click to load config.</source>
        <translation>*Double click to load config.</translation>
    </message>
    <message id="macro.commands">
        <source>Commands</source>
        <translation>Commands</translation>
    </message>
    <message id="macro.addCommand">
        <source>*Double click to add command.</source>
        <translation>*Double click to add command.</translation>
    </message>
    <message id="macro.addPosition">
        <source>Position to add</source>
        <translation>Position to add</translation>
    </message>
    <message id="macro.config">
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message id="macro.deleteCommand">
        <source>Delete Command</source>
        <translation>Delete Command</translation>
    </message>
    <message id="macro.iteration">
        <source>Iteration</source>
        <translation>Iteration</translation>
    </message>
    <message id="macro.zeroIteration">
        <source>*0 is infinite iteration.</source>
        <translation>*0 is infinite iteration.</translation>
    </message>
    <message id="macro.mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="macro.waitTime">
        <source>Release wait of Write key(msec)</source>
        <translation>Release wait of Write key(msec)</translation>
    </message>
    <message id="macro.enterNumber">
        <source>Enter the number.</source>
        <translation>Enter the number.</translation>
    </message>
    <message id="macro.write">
        <source>Macro Write to Device</source>
        <translation>Macro Write to Device</translation>
    </message>
    <message id="input.title">
        <source>Key Select</source>
        <translation>Key Select</translation>
    </message>
    <message id="input.keyboard">
        <source>Keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message id="input.nmf">
        <source>Num Pad, Mouse &amp; Functions</source>
        <translation>Num Pad, Mouse &amp; Functions</translation>
    </message>
    <message id="input.pad">
        <source>Pad(Direct-Input)</source>
        <translation>Pad(Direct-Input)</translation>
    </message>
    <message id="input.macro">
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message id="input.selectKey">
        <source>Select Key that you want to assign.</source>
        <translation>Select Key that you want to assign.</translation>
    </message>
    <message id="input.source">
        <source>Input Source</source>
        <translation>Input Source</translation>
    </message>
    <message id="input.altMac">
        <source>*Alt corresponds to Option in Mac</source>
        <translation>*Alt corresponds to Option in Mac</translation>
    </message>
    <message id="input.commandWin">
        <source>*Command corresponds to Win Key in Windows</source>
        <translation>*Command corresponds to Win Key in Windows</translation>
    </message>
    <message id="input.numKey">
        <source>Numeric Key</source>
        <translation>Numeric Key</translation>
    </message>
    <message id="input.mouse">
        <source>Mouse</source>
        <translation>Mouse</translation>
    </message>
    <message id="input.volControl">
        <source>Volume Control(Win, Mac)</source>
        <translation>Volume Control(Win, Mac)</translation>
    </message>
    <message id="input.deviceControl">
        <source>Device Control</source>
        <translation>Device Control</translation>
    </message>
    <message id="input.combiKey">
        <source>Combination Key</source>
        <translation>Combination Key</translation>
    </message>
    <message id="input.xinput">
        <source>If you would like to use X-Input, you need to consider X360CE.
Please check following YouTube.</source>
        <translation>If you would like to use X-Input, you need to consider X360CE.
Please check following YouTube.</translation>
    </message>
    <message id="input.x360ce">
        <source>How to set up X360CE</source>
        <translation>How to set up X360CE</translation>
    </message>
    <message id="input.stickChange">
        <source>Stick Emulation Change</source>
        <translation>Stick Emulation Change</translation>
    </message>
    <message id="pointer.recordA">
        <source>A record :</source>
        <translation>A record :</translation>
    </message>
    <message id="pointer.recordB">
        <source>B record :</source>
        <translation>B record :</translation>
    </message>
    <message id="pointer.modify">
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message id="pointer.Data">
        <source>Data :</source>
        <translation>Data :</translation>
    </message>
    <message id="pointer.exp">
        <source>The operation on this page might cause data broken for the device.
Please be careful for your operation.</source>
        <translation>The operation on this page might cause data broken for the device.
Please be careful for your operation.</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="dialogDelete">
        <source>Are you sure you wan to delete?</source>
        <translation>Are you sure you wan to delete?</translation>
    </message>
    <message id="backHome">
        <source>Back to Home</source>
        <translation>Back to Home</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message id="preset">
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message id="hello">
        <source>Hello %1</source>
        <translation>Hello %1</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="saveAs">
        <source>Save as</source>
        <translation>Save as</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="login.success">
        <source>Logged in successfully</source>
        <translation>Logged in successfully</translation>
    </message>
    <message id="login.fail">
        <source>Logged in failed</source>
        <translation>Logged in failed</translation>
    </message>
    <message id="locales.en">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="locales.ja">
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message id="firm.updaterError">
        <source>Could not fetch the update tool.</source>
        <translation>Could not fetch the update tool.</translation>
    </message>
    <message id="main2.keysSkipped">
        <source>Not written, not in this keyboard layout: %1</source>
        <translation>Not written, not in this keyboard layout: %1</translation>
    </message>
    <message id="main2.valuesSkipped">
        <source>Not written, out of range: %1</source>
        <translation>Not written, out of range: %1</translation>
    </message>
    <message id="main2.errPresetFile">
        <source>Error:The preset file is damaged.</source>
        <translation>Error:The preset file is damaged.</translation>
    </message>
    <message id="main2.errFileName">
        <source>Error:This file name cannot be used.</source>
        <translation>Error:This file name cannot be used.</translation>
    </message>
    <message id="macro.errFileName">
        <source>Error:
This file name cannot be used.</source>
        <translation>Error:
This file name cannot be used.</translation>
    </message>
    <message id="macro.errMacroFile">
        <source>Error:
The Macro file is damaged.</source>
        <translation>Error:
The Macro file is damaged.</translation>
    </message>
    <message id="macro.errCommandInvalid">
        <source>Error:
A command cannot be written to the device.</source>
        <translation>Error:
A command cannot be written to the device.</translation>
    </message>
</context>
</TS>
