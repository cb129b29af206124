<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name></name>
    <message id="main.selectDevice">
        <source>Select the device.</source>
        <translation>接続するデバイスを選択してください。</translation>
    </message>
    <message id="main.officialWeb">
        <source>Official Web</source>
        <translation>公式Webサイト</translation>
    </message>
    <message id="main.toolDownload">
        <source>Tool Download</source>
        <translation>ツールダウンロード</translation>
    </message>
    <message id="main.settingTool">
        <source>Setting Tool</source>
        <translation>設定ツール</translation>
    </message>
    <message id="main.latestVersion">
        <source>Latest version is %1.
Please update to the latest.</source>
        <translation>最新バージョンは %1 です。
アップデートをお願いします。</translation>
    </message>
    <message id="main.latestFirmware">
        <source>Latest version is %1. Please update to the latest firmware.</source>
        <translation>最新バージョンは %1 です。最新ファームウェアにアップデートお願いします。</translation>
    </message>
    <message id="main.noDevice">
        <source>No device was found.</source>
        <translation>デバイスが接続されていません。</translation>
    </message>
    <message id="main.needUpdate">
        <source>Update firmware before setting.</source>
        <translation>非対応バージョンです。ファームウェアのアップデートをお願いします。</translation>
    </message>
    <message id="main2.presetFiles">
        <source>Preset Files</source>
        <translation>プリセットファイル</translation>
    </message>
    <message id="main2.presetFilesExp">
        <source>*Double click to load preset.</source>
        <translation>*ダブルクリックでプリセット読み込み</translation>
    </message>
    <message id="main2.deviceMenu">
        <source>Device Menu</source>
        <translation>デバイスメニュー</translation>
    </message>
    <message id="main2.firmwareUpdate">
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message id="main2.stickAdjustment">
        <source>Stick Adjustment</source>
        <translation>スティック調整</translation>
    </message>
    <message id="main2.macroEditor">
        <source>Macro Editor</source>
        <translation>マクロ編集</translation>
    </message>
    <message id="main2.allKeyClear">
        <source>All Key Clear</source>
        <translation>全キー消去</translation>
    </message>
    <message id="main2.ledCondition">
        <source>LED Condition</source>
        <translation>LED設定</translation>
    </message>
    <message id="main2.keyboardLayout">
        <source>Keyboard Layout</source>
        <translation>キーボードレイアウト</translation>
    </message>
    <message id="main2.channel">
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message id="main2.mode">
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message id="main2.ledColor">
        <source>LED Color</source>
        <translation>LED色</translation>
    </message>
    <message id="main2.scrollSpeed">
        <source>Scroll Speed
when wheel emulation</source>
        <translation>ホイール設定時の
スクロール速度</translation>
    </message>
    <message id="main2.stickEmulation">
        <source>Stick Emulation</source>
        <translation>スティック設定</translation>
    </message>
    <message id="main2.sensitivity">
        <source>Sensitivity</source>
        <translation>感度</translation>
    </message>
    <message id="main2.game">
        <source>Game</source>
        <translation>ゲーム</translation>
    </message>
    <message id="main2.work">
        <source>Work</source>
        <translation>ワーク</translation>
    </message>
    <message id="main2.mouse">
        <source>Mouse</source>
        <translation>マウス</translation>
    </message>
    <message id="main2.pad">
        <source>Pad</source>
        <translation>パッド</translation>
    </message>
    <message id="main2.blue">
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message id="main2.green">
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message id="main2.leftStick">
        <source>Left Stick</source>
        <translation>左スティック</translation>
    </message>
    <message id="main2.rightStick">
        <source>Right Stick</source>
        <translation>右スティック</translation>
    </message>
    <message id="main2.leftAndView">
        <source>Left and View</source>
        <translation>左と視点</translation>
    </message>
    <message id="main2.rotation">
        <source>Rotation</source>
        <translation>回転使用</translation>
    </message>
    <message id="main2.mouseSpeed">
        <source>Mouse Speed</source>
        <translation>マウス速度</translation>
    </message>
    <message id="main2.mouseSpeedOS">
        <source>Mouse speed needs to adjust from OS mouse setting.</source>
        <translation>マウスの速度はOSのマウス設定から調整してください</translation>
    </message>
    <message id="main2.jiggler">
        <source>Jiggler</source>
        <translation>ジグラー</translation>
    </message>
    <message id="main2.keyUpdated">
        <source>Key contents have been updated.</source>
        <translation>キー設定の読み込みが完了しました。</translation>
    </message>
    <message id="main2.errDevice">
        <source>Error:The preset file is not for this device.</source>
        <translation>エラー:このデバイス向けのプリセットファイルではありません。</translation>
    </message>
    <message id="main2.errFileSelect">
        <source>Error:Select target file.</source>
        <translation>エラー:ファイルを選択してください。</translation>
    </message>
    <message id="main2.presetDeleted">
        <source>Preset file deleted.</source>
        <translation>プリセットを削除しました。</translation>
    </message>
    <message id="main2.presetLoaded">
        <source>Preset file loaded.</source>
        <translation>プリセットを読み込みました。</translation>
    </message>
    <message id="main2.presetSaved">
        <source>Preset file saved.</source>
        <translation>プリセットを保存しました。</translation>
    </message>
    <message id="main2.inputFileName">
        <source>Input File name</source>
        <translation>ファイル名を入力して下さい。</translation>
    </message>
    <message id="main2.releaseTime">
        <source>Macro write key
release time(msec)</source>
        <translation>マクロwrite keyの
リリース時間(msec)</translation>
    </message>
    <message id="main2.enterNumber">
        <source>Enter the number.</source>
        <translation>数字を入力して下さい。</translation>
    </message>
    <message id="main2.lessThan100">
        <source>Time must be less than 100.</source>
        <translation>時間は100以下を入力して下さい。</translation>
    </message>
    <message id="main2.moreThan0">
        <source>Time must be equal or more than 0.</source>
        <translation>時間は0以上を入力してください。</translation>
    </message>
    <message id="main2.macPadMode">
        <source>Currently, Pad mode is not supported for Mac.</source>
        <translation>PadモードはMacでは使用できません。</translation>
    </message>
    <message id="main2.writeError">
        <source>Fail to write, Please retry.</source>
        <translation>書き込みに失敗しました。再度設定してください。</translation>
    </message>
    <message id="main2.readError">
        <source>Fail to read, Please retry.</source>
        <translation>読み込みに失敗しました。再度読み込んでください。</translation>
    </message>
    <message id="firm.title">
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message id="firm.updated">
        <source>Firmware updated.</source>
        <translation>ファームウェアを更新しました。</translation>
    </message>
    <message id="firm.files">
        <source>Firmware Files</source>
        <translation>ファームウェア</translation>
    </message>
    <message id="firm.instruction">
        <source>Select target version and click Update button.</source>
        <translation>対象のバージョンを選択し、更新をクリックして下さい。</translation>
    </message>
    <message id="firm.update">
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message id="firm.updaterDownloading">
        <source>Downloading update tool.</source>
        <translation>アップデートツールをダウンロードしています。</translation>
    </message>
    <message id="firm.completeUpdate">
        <source>Update completed.
Back to home and click reload button.</source>
        <translation>アップデートが完了しました。
ホームに戻って再読み込みボタンをクリックして下さい。</translation>
    </message>
    <message id="stk.title">
        <source>Stick Adjustment</source>
        <translation>スティック調整</translation>
    </message>
    <message id="stk.defaultApplied">
        <source>Default setting has been applied.</source>
        <translation>デフォルト設定を適用しました。</translation>
    </message>
    <message id="stk.errCali">
        <source>Error:
Calibration Error.</source>
        <translation>エラー:
補正に失敗しました。</translation>
    </message>
    <message id="stk.errNotNeutral">
        <source>Error:
Analog stick might be inputted or broken.</source>
        <translation>エラー:
スティックが入力状態もしくは故障が疑われます。</translation>
    </message>
    <message id="stk.errAngle">
        <source>Error:
Angle Detection Error.
Click Set Angle after inputting stick to FWD direction.</source>
        <translation>エラー:
角度の検出に失敗しました。
前方向にスティックを倒して、角度調整をクリックして下さい。</translation>
    </message>
    <message id="stk.errAngleRange">
        <source>Angle Range Error.</source>
        <translation>操作角度が不適切です。</translation>
    </message>
    <message id="stk.neutralApplied">
        <source>Neutral Calibration has been done.</source>
        <translation>中立補正が完了しました。</translation>
    </message>
    <message id="stk.angleAdjusted">
        <source>Angle set has been done.</source>
        <translation>角度調整が完了しました。</translation>
    </message>
    <message id="stk.neutralAdjustment">
        <source>Neutral Adjustment</source>
        <translation>中立補正</translation>
    </message>
    <message id="stk.removeFinger">
        <source>Remove your fingers from the analog stick
then click calibration button.</source>
        <translation>スティックから指を離し、
中立補正をクリックして下さい。</translation>
    </message>
    <message id="stk.calibration">
        <source>Calibration</source>
        <translation>中立補正</translation>
    </message>
    <message id="stk.angleAdjustment">
        <source>Angle Adjustment</source>
        <translation>角度調整</translation>
    </message>
    <message id="stk.inputFwd">
        <source>Input the analog stick to FWD direction
and keep the position, then click Set Angle button.</source>
        <translation>スティックを前方向に入力し、保持して下さい。
その状態で、角度調整をクリックして下さい。</translation>
    </message>
    <message id="stk.setAngle">
        <source>Set Angle</source>
        <translation>角度調整</translation>
    </message>
    <message id="stk.setDefault">
        <source>Set default</source>
        <translation>デフォルトに戻す</translation>
    </message>
    <message id="macro.title">
        <source>Macro Editor</source>
        <translation>マクロ編集</translation>
    </message>
    <message id="macro.inputTimeSec">
        <source>Input wait time(sec)</source>
        <translation>ウエイト時間を入力して下さい(秒)</translation>
    </message>
    <message id="macro.inputTimemSec">
        <source>Input wait time(msec)</source>
        <translation>ウエイト時間を入力して下さい(ミリ秒)</translation>
    </message>
    <message id="macro.inputMacroNum">
        <source>Input target Macro number.(1 - %1)</source>
        <translation>マクロ番号を入力して下さい。(1 - %1)</translation>
    </message>
    <message id="macro.errSelectCommand">
        <source>Error:
Select target command.</source>
        <translation>エラー:
対象のコマンドを選択してください。</translation>
    </message>
    <message id="macro.errDevice">
        <source>Error:
The Macro file is not for this device.</source>
        <translation>エラー:
このデバイス向けのマクロではありません。</translation>
    </message>
    <message id="macro.errCommand">
        <source>Error:
Input Macro commands.</source>
        <translation>エラー:
マクロコマンドを入力して下さい。</translation>
    </message>
    <message id="macro.errFile">
        <source>Error:
Select target file.</source>
        <translation>エラー:
対象のファイルを選択して下さい。</translation>
    </message>
    <message id="macro.errCommandLess15">
        <source>Error:
Macro commands must be less than 15.</source>
        <translation>エラー:
マクロコマンドは15以下で設定して下さい。</translation>
    </message>
    <message id="macro.errCommandLess2">
        <source>Error:
Must be 1 Press Write &amp; 1 Release write.</source>
        <translation>エラー:
Press WriteとRelease Writeを1つずつ設定してください。</translation>
    </message>
    <message id="macro.errCommandDualTrigger1">
        <source>Error:
First item must be Press Write.</source>
        <translation>エラー:
1つ目のコマンドはPress Writeを設定してください。</translation>
    </message>
    <message id="macro.errCommandDualTrigger2">
        <source>Error:
Second item must be Release write.</source>
        <translation>エラー:
2つ目のコマンドはRelease Writeを設定してください。</translation>
    </message>
    <message id="macro.errCommandUnmatched1">
        <source>Error:
Only Press Write &amp; Release write can be used.</source>
        <translation>エラー:
Press WriteとRelease writeのみ使用可能です。</translation>
    </message>
    <message id="macro.errCommandUnmatched2">
        <source>Error:
Press Write &amp; Release write cannot be used.</source>
        <translation>エラー:
Press WriteとRelease writeは使用できません。</translation>
    </message>
    <message id="macro.errIterationMust1">
        <source>Error:
Iteration must be 1.</source>
        <translation>エラー:
繰り返しは1回に設定して下さい。</translation>
    </message>
    <message id="macro.errIterationLess255">
        <source>Error:
Iteration must be less than 255.</source>
        <translation>エラー:
繰り返しは255回以下で設定して下さい。</translation>
    </message>
    <message id="macro.errIterationMore0">
        <source>Error:
Iteration must be larger than 0.</source>
        <translation>エラー:
繰り返しは0より大きい数値を設定して下さい。</translation>
    </message>
    <message id="macro.errWaitless255">
        <source>Error:
Release Wait must be less than 255.</source>
        <translation>エラー:
リリース時間は255ミリ秒以下で設定して下さい。</translation>
    </message>
    <message id="macro.errWaitMore0">
        <source>Error:
Release Wait must be larger than 0.</source>
        <translation>エラー:
リリース時間は0以上で設定して下さい。</translation>
    </message>
    <message id="macro.deleted">
        <source>Macro file deleted.</source>
        <translation>マクロを削除しました。</translation>
    </message>
    <message id="macro.loaded">
        <source>Macro file loaded.</source>
        <translation>マクロを読み込みました。</translation>
    </message>
    <message id="macro.inputFile">
        <source>Input File name</source>
        <translation>ファイル名を入力して下さい。</translation>
    </message>
    <message id="macro.saved">
        <source>Macro file saved.</source>
        <translation>マクロを保存しました。</translation>
    </message>
    <message id="macro.written">
        <source>Macro has been written.</source>
        <translation>マクロを書き込みました。</translation>
    </message>
    <message id="macro.files">
        <source>Macro Files</source>
        <translation>マクロファイル</translation>
    </message>
    <message id="macro.loadConfig">
        <source>*Double click to load config.</source>
        <translation>*ダブルクリックで設定を読み込み</translation>
    </message>
    <message id="macro.commands">
        <source>Commands</source>
        <translation>コマンド</translation>
    </message>
    <message id="macro.addCommand">
        <source>*Double click to add command.</source>
        <translation>*ダブルクリックでコマンド追加</translation>
    </message>
    <message id="macro.addPosition">
        <source>Position to add</source>
        <translation>追加位置</translation>
    </message>
    <message id="macro.config">
        <source>Configuration</source>
        <translation>設定中コマンド</translation>
    </message>
    <message id="macro.deleteCommand">
        <source>Delete Command</source>
        <translation>コマンド削除</translation>
    </message>
    <message id="macro.iteration">
        <source>Iteration</source>
        <translation>繰り返し</translation>
    </message>
    <message id="macro.zeroIteration">
        <source>*0 is infinite iteration.</source>
        <translation>*0 で永続繰り返し</translation>
    </message>
    <message id="macro.mode">
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message id="macro.waitTime">
        <source>Release wait of Write key(msec)</source>
        <translation>Write keyのリリース時間(ミリ秒)</translation>
    </message>
    <message id="macro.enterNumber">
        <source>Enter the number.</source>
        <translation>数値を入力して下さい。</translation>
    </message>
    <message id="macro.write">
        <source>Macro Write to Device</source>
        <translation>デバイスへマクロ書き込み</translation>
    </message>
    <message id="input.title">
        <source>Key Select</source>
        <translation>キーの選択</translation>
    </message>
    <message id="input.keyboard">
        <source>Keyboard</source>
        <translation>キーボード</translation>
    </message>
    <message id="input.nmf">
        <source>Num Pad, Mouse &amp; Functions</source>
        <translation>テンキー, マウス &amp; デバイス制御</translation>
    </message>
    <message id="input.pad">
        <source>Pad(Direct-Input)</source>
        <translation>ゲームパッド(Direct-Input)</translation>
    </message>
    <message id="input.macro">
        <source>Macro</source>
        <translation>マクロ</translation>
    </message>
    <message id="input.selectKey">
        <source>Select Key that you want to assign.</source>
        <translation>設定するキーを選択して下さい。</translation>
    </message>
    <message id="input.source">
        <source>Input Source</source>
        <translation>入力</translation>
    </message>
    <message id="input.altMac">
        <source>*Alt corresponds to Option in Mac</source>
        <translation>*AltはMacのOptionに対応しています。</translation>
    </message>
    <message id="input.commandWin">
        <source>*Command corresponds to Win Key in Windows</source>
        <translation>*CommandはWindowsキーに対応しています。</translation>
    </message>
    <message id="input.numKey">
        <source>Numeric Key</source>
        <translation>テンキー</translation>
    </message>
    <message id="input.mouse">
        <source>Mouse</source>
        <translation>マウス</translation>
    </message>
    <message id="input.volControl">
        <source>Volume Control(Win, Mac)</source>
        <translation>ボリューム制御(Win, Mac)</translation>
    </message>
    <message id="input.deviceControl">
        <source>Device Control</source>
        <translation>デバイス制御</translation>
    </message>
    <message id="input.combiKey">
        <source>Combination Key</source>
        <translation>修飾キー</translation>
    </message>
    <message id="input.xinput">
        <source>If you would like to use X-Input, you need to consider X360CE.
Please check following YouTube.</source>
        <translation>X-inputとして使用する場合、X360CEをインストールしてください。
設定方法は以下YouTubeで紹介しています。</translation>
    </message>
    <message id="input.x360ce">
        <source>How to set up X360CE</source>
        <translation>X360CE設定方法</translation>
    </message>
    <message id="input.stickChange">
        <source>Stick Emulation Change</source>
        <translation>スティック制御変更</translation>
    </message>
    <message id="pointer.recordA">
        <source>A record :</source>
        <translation>Aレコード :</translation>
    </message>
    <message id="pointer.recordB">
        <source>B record :</source>
        <translation>Bレコード :</translation>
    </message>
    <message id="pointer.modify">
        <source>Modify</source>
        <translation>変更</translation>
    </message>
    <message id="pointer.Data">
        <source>Data :</source>
        <translation>データ :</translation>
    </message>
    <message id="pointer.exp">
        <source>The operation on this page might cause data broken for the device.
Please be careful for your operation.</source>
        <translation>本ページの操作により、端末のデータが破損する可能性があります。
操作には十分ご注意ください。</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="dialogDelete">
        <source>Are you sure you wan to delete?</source>
        <translation>削除しますか?</translation>
    </message>
    <message id="backHome">
        <source>Back to Home</source>
        <translation>ホームに戻る</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message id="preset">
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message id="hello">
        <source>Hello %1</source>
        <translation>こんにちは %1</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="saveAs">
        <source>Save as</source>
        <translation>名付保存</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>削除</translation>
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
        <translation>英語</translation>
    </message>
    <message id="locales.ja">
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message id="firm.updaterError">
        <source>Could not fetch the update tool.</source>
        <translation>アップデートツールを取得できませんでした。</translation>
    </message>
    <message id="main2.keysSkipped">
        <source>Not written, not in this keyboard layout: %1</source>
        <translation>現在のキーボード配列にないため書き込みませんでした: %1</translation>
    </message>
    <message id="main2.valuesSkipped">
        <source>Not written, out of range: %1</source>
        <translation>範囲外のため書き込みませんでした: %1</translation>
    </message>
    <message id="main2.errPresetFile">
        <source>Error:The preset file is damaged.</source>
        <translation>エラー:プリセットファイルが壊れています。</translation>
    </message>
    <message id="main2.errFileName">
        <source>Error:This file name cannot be used.</source>
        <translation>エラー:このファイル名は使えません。</translation>
    </message>
    <message id="macro.errFileName">
        <source>Error:
This file name cannot be used.</source>
        <translation>エラー:
このファイル名は使えません。</translation>
    </message>
    <message id="macro.errMacroFile">
        <source>Error:
The Macro file is damaged.</source>
        <translation>エラー:
マクロファイルが壊れています。</translation>
    </message>
    <message id="macro.errCommandInvalid">
        <source>Error:
A command cannot be written to the device.</source>
        <translation>エラー:
デバイスに書き込めないコマンドがあります。</translation>
    </message>
</context>
</TS>
