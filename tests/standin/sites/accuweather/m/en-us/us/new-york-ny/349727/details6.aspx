<!DOCTYPE html>
<html>
<head><title>New York, NY - Day 6 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; New York, NY</div>
<div id="ctl00_Date">Day 6</div>
<div class="icon"><img src="/m/images/icons/15.png" alt=""></div>
<div class="row"><b>High</b>: 82°F</div>
<div class="row"><b>RealFeel</b>: 82°F</div>
<div class="row"><b>Wind</b>: WSW 30 mph</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/6.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:35 AM</span>
<span id="ctl00_SunsetN">: 6:55 PM</span></div>
<div class="nav"><a href="details7.aspx">Next day</a></div>
</body>
</html>
